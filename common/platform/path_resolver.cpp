#include "path_resolver.h"

#include "sjis.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

// SplitPath's parts as views into `path`, in a list allocated once.
std::vector<std::string_view> PartsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    // Each separator byte may end a part (a second byte may look like one).
    parts.reserve(1 + static_cast<std::size_t>(
                          std::count_if(path.begin(), path.end(), [](char c) { return c == '\\' || c == '/'; })));
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    };
    for (std::size_t i = 0; i < path.size(); i += sjis::CharLength(path, i)) {
        if (path[i] == '\\' || path[i] == '/') flush(i);
    }
    flush(path.size());
    return parts;
}

}  // namespace

std::vector<std::string> SplitPath(std::string_view path) {
    const auto parts = PartsOf(path);
    return {parts.begin(), parts.end()};
}

std::string_view ExtensionOf(std::string_view path) {
    // One walk over the characters: the last "." counts when no separator
    // follows it.
    std::size_t dot = sjis::npos;
    for (std::size_t i = 0; i < path.size(); i += sjis::CharLength(path, i)) {
        if (path[i] == '.') {
            dot = i;
        } else if (path[i] == '/' || path[i] == '\\') {
            dot = sjis::npos;
        }
    }
    return dot == sjis::npos ? std::string_view() : path.substr(dot);
}

namespace {

// Whether the last character of `name` is a lead byte standing alone, which
// the next byte written after it could complete.
bool EndsInLeadByte(std::string_view name) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < name.size(); i += sjis::CharLength(name, i)) last = i;
    return !name.empty() && last == name.size() - 1 && sjis::IsLeadByte(static_cast<unsigned char>(name.back()));
}

}  // namespace

PathResolver& Paths() {
    static PathResolver resolver;
    return resolver;
}

void PathResolver::Forget() {
    std::lock_guard lock(mutex_);
    cache_.clear();
    folders_.clear();
}

void PathResolver::SetGameRoots(std::vector<fs::path> roots, std::function<void(std::string_view path)> refused) {
    std::lock_guard lock(mutex_);
    roots_.clear();
    std::error_code ec;
    for (const fs::path& root : roots) {
        if (!root.empty()) roots_.push_back(fs::absolute(root, ec).lexically_normal());
    }
    refused_ = std::move(refused);
}

bool PathResolver::InsideGameRoots(const fs::path& found) const {
    std::error_code ec;
    const fs::path place = fs::absolute(found, ec).lexically_normal();
    return std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) {
        const fs::path relative = place.lexically_relative(root);
        return !relative.empty() && *relative.begin() != "..";
    });
}

const PathResolver::Listing* PathResolver::ListFolder(const fs::path& folder) {
    std::error_code ec;
    auto stamp = fs::last_write_time(folder, ec);
    if (ec) return nullptr;
    auto it = cache_.find(folder.native());
    if (it != cache_.end() && it->second.stamp == stamp) return &it->second;

    fs::directory_iterator dir(folder, ec);
    if (ec) return nullptr;
    Listing listing;
    listing.stamp = stamp;
    for (const auto& item : dir) listing.names.Add(item.path().filename().native());
    auto& slot = cache_[folder.native()];
    slot = std::move(listing);
    return &slot;
}

std::optional<std::string> PathResolver::MatchEntry(const fs::path& folder, std::string_view component, bool* listed) {
    const std::string utf8 = sjis::ToUtf8(component);
    // Names that already exist as written need no listing. A plain ASCII
    // name reads the same both ways: one look is enough.
    std::error_code ec;
    if (fs::exists(folder / utf8, ec)) return utf8;
    if (utf8 != component && fs::exists(folder / component, ec)) return std::string(component);

    const Listing* listing = ListFolder(folder);
    if (listed) *listed = listing != nullptr;
    if (!listing) return std::nullopt;
    return listing->names.Find(component, utf8);
}

std::optional<fs::path> PathResolver::Walk(const std::vector<std::string_view>& parts, std::size_t count,
                                           fs::path current) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            current = current.parent_path();
            continue;
        }
        auto match = MatchEntry(current, part);
        if (!match) return std::nullopt;
        current /= *match;
    }
    return current;
}

std::pair<fs::path, std::string_view> PathResolver::NativePrefix(std::string_view path) {
    // The front of a path is often a real folder written as it stands on disk
    // (the game folder, a mount point) whose UTF-8 bytes would confuse the
    // Shift_JIS reading of the rest. Take the longest such prefix that exists
    // and read only what follows it as game-data text.
    std::error_code ec;
    for (std::size_t cut = path.size(); cut-- > 0;) {
        if (path[cut] != '/' && path[cut] != '\\') continue;
        std::string prefix(path.substr(0, cut));
        if (prefix.empty() || prefix.find('\\') != std::string::npos) continue;
        if (fs::is_directory(prefix, ec)) return {fs::path(prefix), path.substr(cut + 1)};
    }
    if (path.front() == '/' || path.front() == '\\') return {fs::path("/"), path.substr(1)};
    return {fs::current_path(ec), path};
}

std::optional<fs::path> PathResolver::Locate(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // An absolute native path that exists as written is taken as it
    // stands, with one look at the disk: no "\\" to read, no "." or ".."
    // that the walk below would read differently from the system, no
    // trailing "/" that the walk would drop.
    if (path.front() == '/' && path.back() != '/' && path.find('\\') == std::string_view::npos &&
        path.find("/.") == std::string_view::npos && fs::exists(fs::path(path), ec)) {
        return fs::path(path);
    }
    // A path that ends in a plain name: its folder as LocateFolderOf finds
    // it (walked to before, when it can be), then the name in it.
    bool cached = false;
    if (auto place = LocateFolderOf(path, true, &cached)) {
        if (!place->folder) return std::nullopt;
        bool listed = true;
        auto entry = MatchEntry(*place->folder, place->name, &listed);
        if (!entry && cached && !listed) {
            // The folder found before is not there now: walked to again.
            place = LocateFolderOf(path);
            if (!place || !place->folder) return std::nullopt;
            entry = MatchEntry(*place->folder, place->name);
        }
        if (!entry) return std::nullopt;
        fs::path found = *place->folder / *entry;
        if (!fs::exists(found, ec)) return std::nullopt;
        return found;
    }
    auto [start, rest] = NativePrefix(path);
    const auto parts = PartsOf(rest);
    auto found = Walk(parts, parts.size(), start);
    if (!found || !fs::exists(*found, ec)) return std::nullopt;
    return found;
}

bool PathResolver::ClimbsOutByName(std::string_view path) const {
    if (roots_.empty()) return false;
    const auto parts = PartsOf(path);
    if (std::find(parts.begin(), parts.end(), "..") == parts.end()) return false;
    // The walk's reading of the parts, on the names alone: nothing is looked
    // at on the disk, so a name cannot tell what exists outside the game.
    std::error_code ec;
    fs::path place = path.front() == '/' || path.front() == '\\' ? fs::path("/") : fs::current_path(ec);
    for (std::string_view part : parts) {
        if (part == ".") continue;
        if (part == "..") place = place.parent_path();
        else place /= fs::path(std::string(part));
    }
    return !InsideGameRoots(place);
}

bool PathResolver::LeavesGameRoots(std::string_view path, const fs::path& found) const {
    if (roots_.empty()) return false;
    // Only a ".." can lead out of the folder a name is joined to; the
    // prefix read as a native folder may hold one too.
    const auto all = PartsOf(path);
    const bool climbs = std::find(all.begin(), all.end(), "..") != all.end();
    return climbs && !InsideGameRoots(found);
}

std::optional<fs::path> PathResolver::Resolve(std::string_view path) {
    std::function<void(std::string_view)> refused;
    {
        std::lock_guard lock(mutex_);
        if (!ClimbsOutByName(path)) {
            auto found = Locate(path);
            if (!found || !LeavesGameRoots(path, *found)) return found;
        }
        refused = refused_;
    }
    if (refused) refused(path);
    return std::nullopt;
}

bool PathResolver::IsFile(std::string_view path) {
    auto found = Resolve(path);
    std::error_code ec;
    return found && fs::is_regular_file(*found, ec);
}

std::optional<PathResolver::NamedFolder> PathResolver::LocateFolderOf(std::string_view path, bool useCache,
                                                                      bool* cached) {
    if (cached) *cached = false;
    if (path.empty() || path.back() == '/' || path.back() == '\\') return std::nullopt;
    std::size_t cut = sjis::npos;
    for (std::size_t i = 0; i < path.size(); i += sjis::CharLength(path, i)) {
        if (path[i] == '\\' || path[i] == '/') cut = i;
    }
    const std::string_view name = cut == sjis::npos ? path : path.substr(cut + 1);
    if (name == "." || name == "..") return std::nullopt;
    // Only an absolute folder part names the same folder wherever the
    // process stands.
    const std::string_view folderText = cut == sjis::npos ? std::string_view() : path.substr(0, cut);
    const bool cacheable = !folderText.empty() && folderText.front() == '/';
    auto known = cacheable ? folders_.find(folderText) : folders_.end();
    if (useCache && known != folders_.end()) {
        if (cached) *cached = true;
        return NamedFolder{known->second, std::string(name)};
    }
    auto [start, rest] = NativePrefix(path);
    const auto parts = PartsOf(rest);
    if (parts.empty() || parts.back() == "." || parts.back() == "..") return std::nullopt;
    NamedFolder place{Walk(parts, parts.size() - 1, start), std::string(parts.back())};
    if (cacheable) {
        if (!place.folder) {
            if (known != folders_.end()) folders_.erase(known);
        } else if (known != folders_.end()) {
            known->second = *place.folder;
        } else {
            if (folders_.size() >= kMaxFolders) folders_.clear();
            folders_.emplace(folderText, *place.folder);
        }
    }
    return place;
}

std::optional<PathResolver::Hit> PathResolver::FirstFile(std::string_view path,
                                                         std::span<const std::string_view> endings, std::size_t from) {
    std::unique_lock lock(mutex_);
    if (from < endings.size() && !path.empty() && ClimbsOutByName(path)) {
        const std::string candidate = std::string(path) + std::string(endings[from]);
        // Refused by its name as the first name tried, before any look.
        if (ClimbsOutByName(candidate)) {
            auto refused = refused_;
            lock.unlock();
            if (refused) refused(candidate);
            return std::nullopt;
        }
    }
    bool cached = false;
    std::optional<NamedFolder> place = LocateFolderOf(path, true, &cached);
    std::error_code ec;
    if (!place) {
        lock.unlock();
        // Not a plain name at the end: each whole name is looked up.
        for (std::size_t i = from; i < endings.size(); ++i) {
            auto found = Resolve(std::string(path) + std::string(endings[i]));
            if (found && fs::is_regular_file(*found, ec)) return Hit{i, std::move(*found)};
        }
        return std::nullopt;
    }
    // No folder, no name in it.
    if (!place->folder) return std::nullopt;
    // One look at the folder's time stamp answers for every ending: its
    // listing, made again whenever the folder has changed, holds each name
    // in it as written and folded. (A folder that cannot be listed is
    // asked name by name.)
    const Listing* listing = ListFolder(*place->folder);
    if (!listing && cached) {
        // The folder found before is not there now: walked to again.
        place = LocateFolderOf(path);
        if (!place || !place->folder) return std::nullopt;
        listing = ListFolder(*place->folder);
    }
    // A name that does not end in the first byte of a character reads the
    // same followed by a plain ending as alone, so it is converted once.
    const std::string& name = place->name;
    const bool plain = sjis::ConvertsUnchanged(name);
    const bool convertOnce = !plain && !EndsInLeadByte(name);
    const std::string nameUtf8 = convertOnce ? sjis::ToUtf8(name) : std::string();
    std::string wanted, converted;
    for (std::size_t i = from; i < endings.size(); ++i) {
        wanted.assign(name).append(endings[i]);
        std::string_view utf8 = wanted;
        const bool plainEnding = sjis::ConvertsUnchanged(endings[i]);
        if (convertOnce && plainEnding) {
            utf8 = converted.assign(nameUtf8).append(endings[i]);
        } else if (!plain || !plainEnding) {
            utf8 = converted = sjis::ToUtf8(wanted);
        }
        const auto match = listing ? listing->names.Find(wanted, utf8) : MatchEntry(*place->folder, wanted);
        if (!match) continue;
        fs::path found = *place->folder / *match;
        if (!fs::is_regular_file(found, ec)) continue;
        const std::string candidate = std::string(path) + std::string(endings[i]);
        if (!LeavesGameRoots(candidate, found)) return Hit{i, std::move(found)};
        if (auto refused = refused_) {
            lock.unlock();
            refused(candidate);
            lock.lock();
            listing = ListFolder(*place->folder);  // the cache may have changed meanwhile
        }
    }
    return std::nullopt;
}

fs::path PathResolver::ForWrite(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto [start, rest] = NativePrefix(path);
    const auto parts = PartsOf(rest);
    if (parts.empty()) return start;
    auto folder = Walk(parts, parts.size() - 1, start);
    if (!folder) {
        // The folder does not exist: keep the path as written, in UTF-8.
        fs::path naive = start;
        for (const auto& part : parts) naive /= sjis::ToUtf8(part);
        return naive;
    }
    if (auto match = MatchEntry(*folder, parts.back())) return *folder / *match;
    return *folder / sjis::ToUtf8(parts.back());
}

}  // namespace vr
