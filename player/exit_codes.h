#pragma once
// The player's exit statuses.

namespace brisel {

inline constexpr int kExitOk = 0;
// The work could not be done: another player holds the lock, the game
// folder has no configuration file the player can read, play ended on an
// error, or a desktop entry could not be written.
inline constexpr int kExitFailure = 1;
// The command line or the environment is wrong: an unknown option, no game
// folder, no display.
inline constexpr int kExitUsage = 2;

}  // namespace brisel
