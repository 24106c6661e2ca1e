#pragma once
// The game folders played last, newest first, in the player's own settings
// ("Game1" ... "Game8" of its key). A folder whose name Shift_JIS cannot
// hold (the registry's text encoding) is not remembered.

#include <cstddef>
#include <string>
#include <vector>

namespace vr::ui {

inline constexpr std::size_t kRecentGames = 8;

// UTF-8 absolute paths.
std::vector<std::string> RecentGames();
// Puts `folder` first, drops an older entry for it and those past kRecentGames.
void RememberGame(const std::string& folder);

}  // namespace vr::ui
