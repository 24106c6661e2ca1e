#pragma once
// brisel --install-desktop-entry: a desktop entry that plays one game, so
// that the game shows in the desktop's application menu.

#include <filesystem>
#include <iosfwd>

namespace brisel {

// The desktop file ID shared by the player's own entry, its icon and its
// AppStream metainfo; a game's entry is named after it.
inline constexpr const char* kAppId = "org.varnelo.Brisel";

// Writes the entry for the game in `game` (a folder holding SYSCFG) into
// the user's applications folder, atomically, and prints its path on `out`.
// Returns the exit status; a problem goes to `err` as one line.
int InstallDesktopEntry(const std::filesystem::path& game, std::ostream& out, std::ostream& err);

}  // namespace brisel
