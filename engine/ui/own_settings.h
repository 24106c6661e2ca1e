#pragma once
// The player's own settings, kept apart from the values a game's registry
// key holds: one key for the player ("\\Software\\Varnelo\\Brisel": volumes,
// the games played last) and one below it for each game ("...\\Games\\" and
// the game's save-folder name: the window's scale and place). A game's
// name cannot reach another key: separators in it are replaced.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vr::ui {

inline constexpr const char* kOwnSettingsKey = "\\Software\\Varnelo\\Brisel";

// The key of the game whose AppName (Shift_JIS) is `appName`.
std::string OwnGameKey(std::string_view appName);

// Values of HKEY_CURRENT_USER; nothing when absent or of another type.
std::optional<std::int32_t> ReadOwnInt(std::string_view key, std::string_view name);
std::optional<std::string> ReadOwnString(std::string_view key, std::string_view name);
void WriteOwnInt(std::string_view key, std::string_view name, std::int32_t value);
void WriteOwnString(std::string_view key, std::string_view name, std::string_view value);

}  // namespace vr::ui
