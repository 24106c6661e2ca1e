#pragma once
// Turns a path as game data and the engine write it (Windows style: "\\"
// joins, any letter case, Shift_JIS names) into a real file or folder.

#include "case_free_names.h"
#include "view_hash.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vr {

class PathResolver {
public:
    // The real path of an existing file or folder, or nothing. "\\" and "/"
    // both separate; each component is matched exactly first, then without
    // regard to letter case; names are tried as UTF-8 converted from
    // Shift_JIS and as the raw bytes. A relative path starts at the current
    // folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path);

    bool Exists(std::string_view path) { return Resolve(path).has_value(); }
    bool IsFile(std::string_view path);

    // For names that differ only in their ending ("x" + ".BMP", ".PNG", ...):
    // the first `endings[i]`, i >= `from`, for which `path` + `endings[i]`
    // resolves to a regular file, with its real path. The same answer as
    // trying IsFile on each in turn, with the folder part walked once.
    struct Hit {
        std::size_t index;
        std::filesystem::path path;
    };
    std::optional<Hit> FirstFile(std::string_view path, std::span<const std::string_view> endings,
                                 std::size_t from = 0);

    // Where a file that is about to be written should go: the folder part is
    // resolved as above; the last component keeps its spelling (an existing
    // entry that matches it without regard to case is reused, so a rewrite
    // replaces the file instead of adding a twin).
    std::filesystem::path ForWrite(std::string_view path);

    // Drops every cached folder listing and every folder part walked to.
    void Forget();

    // The folders game data may name files in (the game folder, its data
    // folders, the disc roots). Once set, a path that climbs with ".."
    // resolves only to a place inside one of them; one that leaves them all
    // resolves to nothing, as a missing file does, and `refused` is told of
    // it. Empty roots (the default) confine nothing.
    void SetGameRoots(std::vector<std::filesystem::path> roots,
                      std::function<void(std::string_view path)> refused = nullptr);

private:
    struct Listing {
        std::filesystem::file_time_type stamp;
        CaseFreeNames names;
    };

    std::pair<std::filesystem::path, std::string_view> NativePrefix(std::string_view path);
    // `path` resolved as Resolve does, before the game roots are checked;
    // the caller holds the lock.
    std::optional<std::filesystem::path> Locate(std::string_view path);
    // The folder the last part of `path` names a file in, as the walk of
    // the whole path reaches it (nothing when it is not there), and that
    // part; nothing when the path does not end in a plain name. The caller
    // holds the lock.
    struct NamedFolder {
        std::optional<std::filesystem::path> folder;
        std::string name;
    };
    // An absolute folder part found before is taken again from `folders_`
    // (`cached` tells) without the walk; the caller lists it, and asks
    // again with `useCache` false when it is gone.
    std::optional<NamedFolder> LocateFolderOf(std::string_view path, bool useCache = false, bool* cached = nullptr);
    // Whether `path` leaves the game roots by its ".." parts, read without
    // looking at the disk; the caller holds the lock.
    bool ClimbsOutByName(std::string_view path) const;
    // Whether `found`, reached from `path`, is refused for leaving the game
    // roots; the caller holds the lock.
    bool LeavesGameRoots(std::string_view path, const std::filesystem::path& found) const;
    std::optional<std::filesystem::path> Walk(const std::vector<std::string_view>& parts, std::size_t count,
                                              std::filesystem::path start);
    // The entry of `folder` that `component` names.
    // `listed` tells whether the folder could be listed, when that was asked.
    std::optional<std::string> MatchEntry(const std::filesystem::path& folder, std::string_view component,
                                          bool* listed = nullptr);
    const Listing* ListFolder(const std::filesystem::path& folder);

    bool InsideGameRoots(const std::filesystem::path& found) const;

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> cache_;
    // Absolute folder parts of paths, as game data writes them, and the
    // folder each walked to. Game data folders stay where they are during
    // play; one that is gone is walked to again.
    std::unordered_map<std::string, std::filesystem::path, ViewHash<>, std::equal_to<>> folders_;
    static constexpr std::size_t kMaxFolders = 256;
    std::vector<std::filesystem::path> roots_;
    std::function<void(std::string_view path)> refused_;
};

// The resolver all engine code shares, so that folder listings are cached
// across scene loads.
PathResolver& Paths();

// Splits a Windows-style path into components at "/" and at each "\\" that
// is not the second byte of a Shift_JIS character.
std::vector<std::string> SplitPath(std::string_view path);

// The extension of the file name part of such a path, from its last "." on
// ("." included), or "" when it has none.
std::string_view ExtensionOf(std::string_view path);

}  // namespace vr
