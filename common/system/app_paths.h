#pragma once
// The App Paths entry (below HKEY_LOCAL_MACHINE) through which the updater
// finds the installed player: its string value "Path" is the game folder.
// The player writes it when it starts a game.

namespace vr {

inline constexpr const char* kPlayerAppPathKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Brisel.exe";

}  // namespace vr
