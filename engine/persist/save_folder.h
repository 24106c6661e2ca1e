#pragma once
// Where a game's data files live: the per-user save folder
// $XDG_DATA_HOME/varnelo/<game>/ (by default ~/.local/share/varnelo/<game>/),
// one folder per game, named after its AppName. File names given by game
// data are plain names inside that folder; nothing can name a file outside.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vr::persist {

// A folder name for the game `appName` (Shift_JIS) that stays one level
// below varnelo/: UTF-8, with "/", "\\" and control characters replaced by
// "_", and a leading "." (so also "." and "..") prefixed with "_"; "_" for
// an empty name.
std::string GameFolderName(std::string_view appName);

// $XDG_DATA_HOME/varnelo/<game> (or ~/.local/share/varnelo/<game>).
std::filesystem::path SaveFolder(std::string_view appName);

// True for a non-empty Shift_JIS file name without "/" or "\\", not
// containing "..", so that it names a file directly in the save folder.
bool IsPlainFileName(std::string_view name);

// The existing file `name` in the game's save folder (letter case is not
// significant, as on the original file system), or nothing.
std::optional<std::filesystem::path> FindDataFile(std::string_view appName, std::string_view name);

// Where `name` is to be written in the game's save folder, which is created
// if needed; nothing when that fails.
std::optional<std::filesystem::path> DataFileForWrite(std::string_view appName, std::string_view name);

// At most `limit` bytes of `file`, or nothing when it cannot be read.
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace vr::persist
