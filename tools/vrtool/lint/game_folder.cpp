/*
 * Opens a game folder, reads its configuration and finds the files that settings and commands
 * name. The constructor does the reading, and the other methods work from the settings it leaves,
 * falling back to built-in start-up names where those are empty. Lookups of a single file go
 * through FindWith, which tries extensions in order and returns the place of the one that matched
 * as the file's type. Shown turns a path into the name used in messages, which other code also
 * compares, so its form matters.
 */
#include "tools/vrtool/lint/game_folder.h"

#include "common/platform/path_resolver.h"
#include "engine/images/image_types.h"
#include "engine/persist/game_config.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"

#include <strings.h>

#include <algorithm>

namespace vrtool::lint {

namespace {

// These stand in when the setting is empty, which includes a folder without any SYSCFG.
constexpr const char* kDefaultStartUpFile = "opn";
constexpr const char* kDefaultStartUpTag = "sec1-1";

// The error code overload makes a missing or unreadable path count as no file instead of throwing.
// A folder of that name does not count either.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

GameFolder::GameFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (auto found = FindWith(dir_.string() + "\\SYSCFG", vr::kContainerExtensions)) {
        config_ = found->Path;
        configName_ = Shown(found->Path);
        // Type is the place in kContainerExtensions and tells the loader which container to read.
        // The lines are kept besides the parsed settings so that the linter can name the line a
        // setting is on.
        vr::TVrBinIO().LoadTargetFile(found->Type, found->Path, configLines_);
        vr::persist::ReadGameConfigLines(configLines_, cfg_, nullptr);
    }
}

std::string GameFolder::DataPath(const std::string& setting) const {
    // Without this test an empty setting would name the game folder itself.
    if (setting.empty()) return {};
    return dir_.string() + setting;
}

std::string GameFolder::StartUpFile() const {
    return cfg_.StartUpFile.empty() ? kDefaultStartUpFile : cfg_.StartUpFile;
}

std::string GameFolder::StartUpTag() const { return cfg_.StartUpTag.empty() ? kDefaultStartUpTag : cfg_.StartUpTag; }

std::optional<FoundFile> GameFolder::FindWith(std::string_view name, std::span<const std::string_view> tried) const {
    const std::string_view ext = vr::ExtensionOf(name);
    for (std::size_t type = 0; type < tried.size(); ++type) {
        std::string candidate(name);
        // A name without extension gets each one appended in turn. One with an extension is tried
        // as it stands, and the list serves only to find its type: for "x.WAV" and {".mid",
        // ".wav"} place 0 is skipped and place 1 gives Type 1. The sizes are compared first
        // because strncasecmp looks at ext.size() characters only, and ".mi" would pass for
        // ".mid".
        if (ext.empty()) {
            candidate += tried[type];
        } else if (ext.size() != tried[type].size() || strncasecmp(ext.data(), tried[type].data(), ext.size()) != 0) {
            continue;
        }
        auto file = vr::Paths().Resolve(candidate);
        if (file && IsFile(*file)) return FoundFile{*file, static_cast<int>(type)};
        // The extension has had its match in the list, so further places have nothing to add.
        if (!ext.empty()) break;
    }
    return std::nullopt;
}

std::vector<FoundFile> GameFolder::FilesOf(const std::string& setting,
                                           std::span<const std::string_view> extensions) const {
    std::vector<FoundFile> files;
    if (setting.empty()) return files;
    const auto folder = vr::Paths().Resolve(DataPath(setting));
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!folder || !std::filesystem::is_directory(*folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string ext = entry.path().extension().string();
        for (std::size_t type = 0; type < extensions.size(); ++type) {
            if (ext.size() == extensions[type].size() &&
                strncasecmp(ext.c_str(), extensions[type].data(), ext.size()) == 0) {
                files.push_back({entry.path(), static_cast<int>(type)});
                break;
            }
        }
    }
    // Directory order is unspecified; sorting keeps the order of reading, and with it the
    // findings, the same from run to run.
    std::sort(files.begin(), files.end(), [](const FoundFile& a, const FoundFile& b) { return a.Path < b.Path; });
    return files;
}

std::optional<FoundFile> GameFolder::FindScript(std::string_view name) const {
    return FindWith(DataPath(cfg_.ScriptPath) + "\\" + std::string(name), vr::kContainerExtensions);
}

std::optional<FoundFile> GameFolder::FindPicture(std::string_view name) const {
    return FindWith(DataPath(cfg_.GraphicsPath) + "\\" + std::string(name), vr::kImageExtensions);
}

std::string GameFolder::Shown(const std::filesystem::path& file) const {
    std::error_code ec;
    const auto relative = std::filesystem::relative(file, dir_, ec);
    // A path that leaves the folder is shown whole: with the game in /g, /g/dat/a.txt becomes
    // "dat/a.txt", while /h/a.txt would be "../h/a.txt" and stays "/h/a.txt".
    if (ec || relative.empty() || *relative.begin() == "..") return file.generic_string();
    return relative.generic_string();
}

}  // namespace vrtool::lint
