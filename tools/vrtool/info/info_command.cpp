// vrtool info: what a player or packager wants to know of a game at a glance.

#include "common/platform/path_resolver.h"
#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "engine/images/image_types.h"
#include "engine/persist/save_folder.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/script_file.h"
#include "engine/script/core/TVrBinIO.h"

#include <QProcess>
#include <QString>

#include <filesystem>
#include <iostream>
#include <span>
#include <strings.h>

namespace vrtool {

namespace {

namespace fs = std::filesystem;

constexpr int kBadArguments = 2;
// The General MIDI soundfont the setup installs (timgm6mb-soundfont).
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The faces that stand for the Windows Japanese fonts games name.
constexpr const char* kJapaneseFaces[] = {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"};
constexpr std::string_view kSoundExtensions[] = {".mid", ".wav"};
constexpr std::string_view kMovieExtensions[] = {".avi"};

struct Folder {
    const char* key;
    std::string vr::tagGAMECONFIG::*field;
};

constexpr Folder kFolders[] = {
    {"ScriptPath", &vr::tagGAMECONFIG::ScriptPath}, {"GraphicsPath", &vr::tagGAMECONFIG::GraphicsPath},
    {"VoicePath", &vr::tagGAMECONFIG::VoicePath},   {"BgmPath", &vr::tagGAMECONFIG::BgmPath},
    {"SePath", &vr::tagGAMECONFIG::SePath},         {"MoviePath", &vr::tagGAMECONFIG::MoviePath},
};

bool HasExtension(const fs::path& file, std::span<const std::string_view> extensions) {
    const std::string ext = file.extension().string();
    for (std::string_view known : extensions)
        if (ext.size() == known.size() && strncasecmp(ext.c_str(), known.data(), ext.size()) == 0) return true;
    return false;
}

// Files of a data folder whose extension is one of `extensions`.
std::vector<fs::path> FilesIn(const std::string& gamePath, std::span<const std::string_view> extensions) {
    std::vector<fs::path> files;
    if (gamePath.empty()) return files;
    const auto folder = vr::Paths().Resolve(gamePath);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(*folder, ec))
        if (entry.is_regular_file(ec) && HasExtension(entry.path(), extensions)) files.push_back(entry.path());
    return files;
}

std::string Present(bool yes) { return yes ? "present" : "MISSING"; }

std::string FontFamilies() {
    QProcess list;
    list.start("fc-list", {":", "family"});
    if (!list.waitForFinished(5000)) return {};
    return list.readAllStandardOutput().toStdString();
}

}  // namespace

int RunInfo(const Args& args) {
    if (args.size() != 1) {
        std::cerr << "vrtool info: usage: vrtool info GAME_DIR\n";
        return kBadArguments;
    }
    std::error_code ec;
    if (!fs::is_directory(args[0], ec)) {
        std::cerr << "vrtool info: " << args[0] << ": no such game folder\n";
        return kBadArguments;
    }
    const lint::GameFolder game(args[0]);
    const vr::tagGAMECONFIG& config = game.Config();
    auto& out = std::cout;
    out << "game folder: " << game.Dir().string() << '\n';
    out << "configuration: " << (game.HasConfig() ? game.ConfigName() : "MISSING (no SYSCFG)") << '\n';
    out << "AppName: " << vr::sjis::ToUtf8(config.AppName) << '\n';
    const auto start = game.FindScript(game.StartUpFile());
    out << "start-up: script " << vr::sjis::ToUtf8(game.StartUpFile()) << " ("
        << (start ? game.Shown(start->Path) : "MISSING") << "), section " << vr::sjis::ToUtf8(game.StartUpTag())
        << '\n';

    out << "folders:\n";
    for (const Folder& folder : kFolders) {
        const std::string& value = config.*folder.field;
        out << "  " << folder.key << ": ";
        if (value.empty()) {
            out << "not set\n";
            continue;
        }
        const auto real = vr::Paths().Resolve(game.DataPath(value));
        out << vr::sjis::ToUtf8(value) << " (" << (real ? game.Shown(*real) : "MISSING") << ")\n";
    }

    const auto scripts = FilesIn(game.DataPath(config.ScriptPath), vr::kContainerExtensions);
    std::size_t sections = 0;
    for (const fs::path& file : scripts) {
        vr::StringList lines;
        vr::TVrBinIO().LoadTargetFile(vr::ContainerTypeOf(file.extension().string()), file, lines);
        sections += static_cast<std::size_t>(lint::ScriptFile(file.string(), std::move(lines)).SectionCount());
    }
    const auto pictures = FilesIn(game.DataPath(config.GraphicsPath), vr::kImageExtensions);
    const std::size_t sounds = FilesIn(game.DataPath(config.BgmPath), kSoundExtensions).size() +
                               (config.SePath == config.BgmPath ? 0 : FilesIn(game.DataPath(config.SePath), kSoundExtensions).size());
    const auto voices = FilesIn(game.DataPath(config.VoicePath), kSoundExtensions);
    const auto movies = FilesIn(game.DataPath(config.MoviePath), kMovieExtensions);
    out << "counts: " << scripts.size() << " scripts, " << sections << " sections, " << pictures.size()
        << " pictures, " << sounds << " music and sound files, " << voices.size() << " voices, " << movies.size()
        << " movies\n";

    const fs::path saves = vr::persist::SaveFolder(config.AppName);
    out << "saves: " << saves.string() << (fs::is_directory(saves, ec) ? "" : " (none yet)") << '\n';
    out << "settings: " << vr::registry::FileOf(vr::registry::Root::CurrentUser).string() << ", key "
        << (config.RegName.empty() ? "(none: RegName is not set, settings are not kept)" : vr::sjis::ToUtf8(config.RegName))
        << '\n';

    const std::string families = FontFamilies();
    out << "fonts:";
    for (const char* face : kJapaneseFaces) out << ' ' << face << ' ' << Present(families.find(face) != std::string::npos) << ';';
    out << '\n';
    bool midi = false;
    for (const auto& file : FilesIn(game.DataPath(config.BgmPath), kSoundExtensions)) midi |= HasExtension(file, std::span(kSoundExtensions).first(1));
    out << "soundfont: " << kSoundFont << ' ' << Present(fs::exists(kSoundFont, ec))
        << (midi ? " (the game has MIDI music)" : " (no MIDI music found)") << '\n';
    out << "movies: " << (movies.empty() ? "none" : std::to_string(movies.size()) + " AVI files")
        << "; this player does not play movies yet\n";
    return 0;
}

}  // namespace vrtool
