#pragma once
// Where the player finds the demo game it plays when no game is named.

#include <filesystem>
#include <optional>

namespace brisel {

// The demo installed beside the player (the data folder relative to the
// program's own folder), else the demo the build assembled; nothing when
// neither is there.
std::optional<std::filesystem::path> BundledDemo();

// This program's own file, for entries that start it again.
std::filesystem::path OwnProgram();

}  // namespace brisel
