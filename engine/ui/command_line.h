#pragma once
// The player's command line: brisel [--game DIR] [--text-hook] [--lang LANG] [--watch]
// [-D [SCRIPT [SECTION]]], brisel --install-desktop-entry --game DIR,
// --help and --version.

#include <optional>
#include <string>
#include <vector>

namespace vr::ui {

struct CommandLine {
    std::optional<std::string> Game;  // --game DIR
    bool Debug = false;               // -D (any letter case)
    std::string Script;               // UTF-8, as typed
    std::string Section;
    bool TextHook = false;                // --text-hook
    std::optional<std::string> Language;  // --lang LANG ("" the original)
    bool Watch = false;                   // --watch
    bool Help = false;
    bool Version = false;
    bool InstallDesktopEntry = false;  // write a desktop entry for --game, do not play
    std::string Error;                 // not empty: the line is wrong
};

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
const char* CommandLineHelp();

}  // namespace vr::ui
