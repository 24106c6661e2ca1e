#pragma once
// Wendrup's command line: wendrup [--yes] [--from DIR] [--game DIR],
// --help and --version.

#include <optional>
#include <string>
#include <vector>

namespace vr::updater {

struct CommandLine {
    bool Yes = false;                 // --yes: answer OK, print what is copied
    std::optional<std::string> From;  // --from DIR: the update, instead of the program's folder
    std::optional<std::string> Game;  // --game DIR: the installation, instead of the registry
    bool Help = false;
    bool Version = false;
    std::string Error;  // not empty: the line is wrong
};

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

const char* CommandLineHelp();

}  // namespace vr::updater
