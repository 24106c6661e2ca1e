/*
 * Keeps the list as numbered settings values, read up to the first missing or empty one and
 * rewritten from the front on each change.
 */
#include "engine/ui/recent_games.h"

#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "engine/ui/own_settings.h"

#include <algorithm>

namespace vr::ui {

namespace {

std::string ValueName(std::size_t index) { return "Game" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> RecentGames() {
    std::vector<std::string> games;
    for (std::size_t i = 0; i < kRecentGames; ++i) {
        const auto value = ReadOwnString(kOwnSettingsKey, ValueName(i));
        if (!value || value->empty()) break;
        games.push_back(sjis::ToUtf8(*value));
    }
    return games;
}

void RememberGame(const std::string& folder) {
    const std::string stored = sjis::FromUtf8(folder);
    // A path that does not come back unchanged from Shift_JIS would later name another folder, so
    // the list stays as it was.
    if (folder.empty() || sjis::ToUtf8(stored) != folder) return;
    std::vector<std::string> games = RecentGames();
    // Erased before it is put in front, so a replayed game moves up: A, B, C with C played again
    // gives C, A, B.
    std::erase(games, folder);
    games.insert(games.begin(), folder);
    if (games.size() > kRecentGames) games.resize(kRecentGames);
    registry::WriteBatch batch;
    for (std::size_t i = 0; i < games.size(); ++i)
        WriteOwnString(kOwnSettingsKey, ValueName(i), sjis::FromUtf8(games[i]));
}

}  // namespace vr::ui
