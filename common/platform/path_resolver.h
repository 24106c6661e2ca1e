#pragma once
// Turns a path as game data and the engine write it (Windows style: "\\"
// joins, any letter case, Shift_JIS names) into a real file or folder.

#include "case_free_names.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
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

    // Where a file that is about to be written should go: the folder part is
    // resolved as above; the last component keeps its spelling (an existing
    // entry that matches it without regard to case is reused, so a rewrite
    // replaces the file instead of adding a twin).
    std::filesystem::path ForWrite(std::string_view path);

    // Drops every cached folder listing.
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
    std::optional<std::filesystem::path> Walk(const std::vector<std::string>& parts, std::size_t count,
                                              std::filesystem::path start);
    std::optional<std::string> MatchEntry(const std::filesystem::path& folder, const std::string& component);
    const Listing* ListFolder(const std::filesystem::path& folder);

    bool InsideGameRoots(const std::filesystem::path& found) const;

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> cache_;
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
