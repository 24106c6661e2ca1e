#pragma once
// A game folder as the player sees it: SYSCFG, the data folders it names,
// and the files that commands name, found the way the player finds them
// (any letter case, the extensions it tries in the order it tries them).

#include "common/platform/string_list.h"
#include "engine/persist/tagGAMECONFIG.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vrtool::lint {

// Music and sound files, in the order a name without extension is tried.
inline constexpr std::array<std::string_view, 2> kSoundExtensions = {".mid", ".wav"};

// A file the player would open, and the container or image type it found.
struct FoundFile {
    std::filesystem::path Path;
    int Type = -1;
};

class GameFolder {
public:
    // Reads SYSCFG from `dir`; a folder without one keeps every setting empty.
    explicit GameFolder(std::filesystem::path dir);

    const std::filesystem::path& Dir() const { return dir_; }
    bool HasConfig() const { return config_.has_value(); }
    // The SYSCFG file as shown in messages, and its lines.
    const std::string& ConfigName() const { return configName_; }
    const vr::StringList& ConfigLines() const { return configLines_; }
    const vr::tagGAMECONFIG& Config() const { return cfg_; }

    // The game-data path of a data folder setting (a value of the
    // configuration): the game folder followed directly by the value, as the
    // player forms it; "" when the setting is empty.
    std::string DataPath(const std::string& setting) const;

    std::string StartUpFile() const;
    std::string StartUpTag() const;

    // A script by name, with or without extension (.GCS, .BIN, .TXT).
    std::optional<FoundFile> FindScript(std::string_view name) const;
    // A picture by name, with or without extension (.BMP, .PNG, .GGF, .GEF).
    std::optional<FoundFile> FindPicture(std::string_view name) const;
    // `name` with `tried` appended in order when it has no extension; with
    // one, the file itself when its extension is among `tried`.
    std::optional<FoundFile> FindWith(std::string_view name, std::span<const std::string_view> tried) const;

    // The files of the data folder a setting names whose extension is one of
    // `extensions` (any letter case), sorted; none when the setting is empty
    // or the folder is missing. Type is the extension's place in the list.
    std::vector<FoundFile> FilesOf(const std::string& setting, std::span<const std::string_view> extensions) const;

    // `file` relative to the game folder, in UTF-8, for messages.
    std::string Shown(const std::filesystem::path& file) const;

private:
    std::filesystem::path dir_;
    std::optional<std::filesystem::path> config_;
    vr::tagGAMECONFIG cfg_;
    std::string configName_ = "SYSCFG";
    vr::StringList configLines_;
};

}  // namespace vrtool::lint
