// TVrSystem's file and folder operations: listing, copying, creating a
// folder path.

#include "TVrSystem.h"

#include "common/platform/atomic_file.h"
#include "common/platform/case_fold.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <filesystem>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace vr {

namespace {

constexpr const char* kFolderNotCreated = "フォルダを作成できませんでした。";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The folder part and the last component of a Windows-style path; the
// folder is "." when there is none. A trail byte 0x5C is no separator.
std::pair<std::string, std::string> SplitLast(std::string_view path) {
    std::size_t cut = std::string_view::npos;
    // Steps by whole characters, so that the second byte of a two-byte character is never tested.
    for (std::size_t i = 0; i < path.size(); i += sjis::CharLength(path, i)) {
        if (IsSeparator(path[i])) cut = i;
    }
    if (cut == std::string_view::npos) return {".", std::string(path)};
    // "save\a.dat" gives "save" and "a.dat"; "/a.dat" keeps the root as its folder, since an empty
    // folder text would lose it. A path ending in a separator gives an empty name.
    return {cut == 0 ? std::string("/") : std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

// Windows reads "*.*" as every name, with or without a dot.
bool MatchesEverything(std::string_view pattern) { return pattern == "*" || pattern == "*.*"; }

// Length of the UTF-8 character starting at `pos` (1 for a stray byte).
std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - pos);
}

// Windows wildcards over folded texts: "*" any run of characters, "?" one
// character, anything else itself. (fnmatch reads "[" and "\\", which may
// be the second byte of a Shift_JIS character, as its own syntax, and its
// case folding folds those second bytes.)
template <typename CharLength>
bool WildcardMatch(std::string_view pattern, std::string_view name, CharLength charLength) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
            continue;
        }
        if (p < pattern.size()) {
            const std::size_t length = charLength(name, n);
            if (pattern[p] == '?') {
                p += 1;
                n += length;
                continue;
            }
            const std::size_t patternLength = charLength(pattern, p);
            if (patternLength == length && pattern.compare(p, length, name.substr(n, length)) == 0) {
                p += length;
                n += length;
                continue;
            }
        }
        if (starP == std::string_view::npos) return false;
        // The last "*" takes one more character.
        p = starP;
        starN += charLength(name, starN);
        n = starN;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// `pattern` is game text (Shift_JIS); `name` is as it stands on disk, in
// UTF-8 or as Shift_JIS bytes. Letter case as case_fold.h has it.
bool Matches(const std::string& pattern, const std::string& name) {
    if (MatchesEverything(pattern)) return true;
    if (utf8::IsValid(name)) {
        return WildcardMatch(utf8::FoldCase(sjis::ToUtf8(pattern)), utf8::FoldCase(name), Utf8CharLength);
    }
    return WildcardMatch(sjis::FoldCase(pattern), sjis::FoldCase(name), sjis::CharLength);
}

// Gives an existing directory or nothing. The quick look leaves any path with a backslash or a
// component starting with a dot to the resolver, as it does a native path that is no directory as
// spelled.
std::optional<fs::path> ResolveFolder(std::string_view path) {
    std::error_code ec;
    // A native folder (the common case of a copy's destination) with one look.
    if (!path.empty() && path.front() == '/' && path.find('\\') == std::string_view::npos &&
        path.find("/.") == std::string_view::npos && fs::is_directory(fs::path(path), ec)) {
        return fs::path(path);
    }
    auto found = Paths().Resolve(path);
    if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
    return found;
}

// `folder` + "/" + `name` as a string the resolver reads: the folder stays
// a native prefix, the name one component.
std::string Join(const fs::path& folder, std::string_view name) {
    std::string joined = folder.native();
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

// Where a file from `source` goes in `into`: `newName` as it stands, else
// the source's name, reusing an entry that matches it without regard to case.
fs::path TargetIn(const fs::path& into, const char* source, const char* newName) {
    if (newName && *newName) return into / newName;
    const std::string name = SplitLast(source ? source : "").second;
    return Paths().Resolve(Join(into, name)).value_or(into / name);
}

// The first failure of `each` over `sources`, every one being tried.
template <class Each>
std::error_code ForEachSource(const std::vector<std::string>& sources, Each each) {
    std::error_code first;
    for (const std::string& source : sources) {
        const std::error_code error = each(source.c_str());
        if (error && !first) first = error;
    }
    return first;
}

}  // namespace

// The result tells whether the pattern matched, not whether files were added: a matching subfolder
// makes it true but stays out of the list, and "*.*" is true even for an empty folder. Names are
// appended without their folder, in no fixed order, and earlier contents of the list stay.
bool TVrSystem::FindFiles(const std::string& pattern, std::vector<std::string>& list) const {
    if (pattern.empty()) return false;
    const auto [folderPart, namePattern] = SplitLast(pattern);
    const auto folder = ResolveFolder(folderPart);
    if (!folder) return false;
    bool matched = MatchesEverything(namePattern);
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        if (!Matches(namePattern, name)) continue;
        matched = true;
        // Separate from ec, which the loop tests: an entry whose kind cannot be read must not end
        // the listing.
        std::error_code kindError;
        if (!it->is_directory(kindError)) list.push_back(name);
    }
    return matched;
}

std::error_code TVrSystem::GLCopyFile(const char* source, const char* folder, const char* newName,
                                      bool overwrite) const {
    const auto from = Paths().Resolve(source ? source : "");
    if (!from) return std::make_error_code(std::errc::no_such_file_or_directory);
    const auto into = ResolveFolder(folder ? folder : "");
    if (!into) return std::make_error_code(std::errc::no_such_file_or_directory);
    return CopyFileAtomically(*from, TargetIn(*into, source, newName), overwrite);
}

std::error_code TVrSystem::GLCopyFiles(const std::vector<std::string>& sources, const char* folder, const char* newName,
                                       bool overwrite) const {
    return ForEachSource(sources, [&](const char* source) { return GLCopyFile(source, folder, newName, overwrite); });
}

std::error_code TVrSystem::GLMoveFile(const char* source, const char* folder, const char* newName) const {
    const auto from = Paths().Resolve(source ? source : "");
    if (!from) return std::make_error_code(std::errc::no_such_file_or_directory);
    const auto into = ResolveFolder(folder ? folder : "");
    if (!into) return std::make_error_code(std::errc::no_such_file_or_directory);
    const fs::path target = TargetIn(*into, source, newName);
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        return std::make_error_code(std::errc::file_exists);
    }
    // A rename that never replaces, as the system's move does not.
    if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        Paths().Forget();
        return {};
    }
    if (errno != EXDEV) return std::error_code(errno, std::generic_category());
    // Another file system: a copy (which keeps an existing target) and the
    // source's removal once the copy is whole.
    if (const std::error_code error = CopyFileAtomically(*from, target, false)) return error;
    fs::remove(*from, ec);
    Paths().Forget();
    return ec;
}

std::error_code TVrSystem::GLMoveFiles(const std::vector<std::string>& sources, const char* folder,
                                       const char* newName) const {
    return ForEachSource(sources, [&](const char* source) { return GLMoveFile(source, folder, newName); });
}

// An empty path counts as done. Otherwise the path is walked part by part, from the root or the
// current folder, and folders made before a failure remain.
bool TVrSystem::CreateDirectories(const char* path) const {
    if (path == nullptr || *path == '\0') return true;
    if (ResolveFolder(path)) return true;
    std::error_code ec;
    fs::path current = IsSeparator(path[0]) ? fs::path("/") : fs::current_path(ec);
    for (const std::string& part : SplitPath(path)) {
        if (part == ".") continue;
        if (part == "..") {
            // Steps back in the text of the path, so "a\..\b" also makes "a" when it is missing.
            // At the root it stays at the root.
            current = current.parent_path();
            continue;
        }
        // An existing folder is taken with the spelling the resolver found, so no second one is
        // made beside it.
        if (auto found = ResolveFolder(Join(current, part))) {
            current = *found;
            continue;
        }
        current /= sjis::ToUtf8(part);
        // create_directory also gives false when the folder is already there, so only a path that
        // is still no directory counts as a failure.
        if (!fs::create_directory(current, ec) && !fs::is_directory(current, ec)) {
            ShowErrorMsg(sjis::FromUtf8(kFolderNotCreated).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace vr
