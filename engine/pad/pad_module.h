#pragma once
// The pad module: SDL's controller support lives in a shared module of its
// own (varnelo-pad.so), opened with dlopen once the game's first picture is
// up, so that start-up maps neither libSDL2 nor the fifty libraries it
// brings. Built with the program and loaded only by it: both sides share
// these C++ declarations.

namespace vr {

class PadReader;

inline constexpr char kPadModuleFile[] = "varnelo-pad.so";
inline constexpr char kPadModuleFolder[] = "varnelo";

// Raised whenever PadHost or the factory's signature changes.
inline constexpr int kPadModuleInterface = 1;

// What the program hands the module.
struct PadHost {
    int Interface = kPadModuleInterface;
    // The user's mapping file (SDL's gamecontrollerdb.txt format); may name
    // a file that does not exist.
    const char* MappingFile = nullptr;
};

// The module's entry point, a plain C name looked up with dlsym: a new
// reader the caller owns, or nullptr when `host` does not match the
// module's interface or SDL's controller support cannot start.
inline constexpr char kNewPadReaderSymbol[] = "varnelo_pad_new_reader";
using NewPadReaderFunction = PadReader* (*)(const PadHost* host);

}  // namespace vr
