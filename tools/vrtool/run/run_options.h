#pragma once
// The command line of `vrtool run`.

#include "common/platform/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vrtool {

struct RunOptions {
    std::string Game;                   // the game folder (holding SYSCFG)
    std::string StartScript;            // UTF-8; empty: the configured one
    std::string StartSection;           // UTF-8; empty: the configured one
    std::optional<std::string> Input;   // the actions; none: the run ends at the first wait
    std::optional<std::string> Frames;  // folder for every presented frame
    std::optional<std::string> Home;    // registry and saves; none: a temporary folder
    std::int64_t MaxTicks = 100000;
    // Where the virtual wall clock starts, in seconds since 1970 (UTC). It
    // seeds every random draw and dates the saves, so one seed, game and
    // input give the same run.
    std::int64_t Seed = vr::ManualTickClock::kDefaultWallStart;
    bool Flags = false;
    bool Strict = false;  // a run that printed a warning ends with kRunWarned
    // Autosaves as play passes save points (off unless asked for, so that a
    // route's transcript and files do not depend on the player's setting).
    bool Autosave = false;
    bool Help = false;  // --help: print the usage, run nothing
    // The Qt platform the windows are made on: one of kRunPlatforms.
    std::string Platform = "offscreen";
    // The translation shown (the name of a translations/LANG.po); with
    // Original the transcript shows the original beside it.
    std::optional<std::string> Language;
    bool Original = false;
};

// The platforms a run can use: none, or a Wayland compositor (WAYLAND_DISPLAY),
// which tries the windows as a desktop places, stacks and scales them.
inline constexpr const char* kRunPlatforms[] = {"offscreen", "wayland"};

// The exit status of a run with --strict that printed any warning.
constexpr int kRunWarned = 3;

// Reads `args` (after "run"), options anywhere (command_line.h): the first
// other argument is the game folder, a second one the section of --start.
// False with `error` set on a bad command line.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);

}  // namespace vrtool
