#pragma once
// One folder of the update (DATA or SCN) as Wendrup reads it: found
// without regard to letter case, listed once, each entry taken by its name
// on disk exactly as it stands (a "\" in a name is part of the name).

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vr::updater {

struct SourceEntry {
    std::string Name;     // as on disk
    bool Regular = true;  // false: a FIFO, device or socket, never opened
};

struct UpdateSource {
    std::filesystem::path Shown;                  // where it was looked for, native
    std::optional<std::filesystem::path> Folder;  // the folder found
    std::error_code Error;                        // why it is missing or cannot be listed
    std::vector<SourceEntry> Entries;             // files and special files; no folders

    bool Readable() const { return Folder.has_value() && !Error; }
};

// Finds and lists `name` in `medium` (a native folder). Symbolic links are
// followed: a link to a file is that file, a link to a folder a folder.
UpdateSource ReadUpdateSource(const std::filesystem::path& medium, const char* name);

// Removes from `folder` the scratch files of a copy of ours that was killed
// (atomic_file.h's form with `tag`), regular files only; how many went.
int RemoveScratchFiles(const std::filesystem::path& folder, const char* tag);

}  // namespace vr::updater
