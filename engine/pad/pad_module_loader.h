#pragma once
// Finds and opens the pad module (pad_module.h) when the player first asks
// for a reader. When it cannot be loaded or SDL's controller support does
// not start, the reason goes to standard error and the debug log once, and
// the player goes on with mouse and keyboard.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vr {

class PadReader;

// A reader from the first of `candidates` that exists; nullptr with
// `error` set when there is none.
std::unique_ptr<PadReader> LoadPadReader(const std::vector<std::filesystem::path>& candidates,
                                         const std::string& mappingFile, std::string& error);

// Where the program looks for the module: beside its executable (the build
// tree), then in the installed library folder relative to it.
std::vector<std::filesystem::path> PadModulePlaces();

}  // namespace vr
