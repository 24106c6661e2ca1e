#pragma once
// The player's exit statuses.

namespace brisel {

inline constexpr int kExitOk = 0;
// Nothing to play: another player holds the lock, or the game folder has no
// configuration file the player can read.
inline constexpr int kExitNotPlayed = 1;
// The command line or the environment is wrong: an unknown option, no game
// folder, no display.
inline constexpr int kExitUsage = 2;

}  // namespace brisel
