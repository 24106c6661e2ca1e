// vrtool info: what a player or packager wants to know of a game at a glance.

#include "common/platform/path_resolver.h"
#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "engine/images/image_types.h"
#include "engine/persist/save_folder.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/info/media_support.h"
#include "tools/vrtool/info/script_media.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/script_file.h"
#include "engine/script/core/TVrBinIO.h"

#include <QProcess>
#include <QString>

#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCommand = "info";
// The faces that stand for the Windows Japanese fonts games name.
constexpr const char* kJapaneseFaces[] = {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"};
// Only names ending in .avi count as movies in the MoviePath folder.
constexpr std::string_view kMovieExtensions[] = {".avi"};

// Pairs the key printed in the report with a pointer to the string member that holds its value, so
// one loop can read every folder setting.
struct Folder {
    const char* key;
    std::string vr::tagGAMECONFIG::*field;
};

// The report prints the folders in this order. A new entry needs only its key and member.
constexpr Folder kFolders[] = {
    {"ScriptPath", &vr::tagGAMECONFIG::ScriptPath}, {"GraphicsPath", &vr::tagGAMECONFIG::GraphicsPath},
    {"VoicePath", &vr::tagGAMECONFIG::VoicePath},   {"BgmPath", &vr::tagGAMECONFIG::BgmPath},
    {"SePath", &vr::tagGAMECONFIG::SePath},         {"MoviePath", &vr::tagGAMECONFIG::MoviePath},
};

std::string Present(bool yes) { return yes ? "present" : "MISSING"; }

// "the scripts play 2 movies" / "... none".
std::string Plays(std::size_t count, const std::string& what) {
    // Zero has its own wording. Otherwise one "movie" gives "the scripts play 1 movie" and two
    // give "2 movies", so the noun passed in must be a singular that takes a plain "s".
    if (count == 0) return "the scripts play no " + what + "s";
    return "the scripts play " + std::to_string(count) + ' ' + what + (count == 1 ? "" : "s");
}

// Asks fontconfig's fc-list for the family names of all installed fonts and returns its raw
// output. The result is empty when the tool cannot be run or is too slow, and the report then
// shows each face as MISSING.
std::string FontFamilies() {
    QProcess list;
    list.start("fc-list", {":", "family"});
    // False covers both a program that did not start and one still running after 5 seconds.
    if (!list.waitForFinished(5000)) return {};
    return list.readAllStandardOutput().toStdString();
}

}  // namespace

int RunInfo(const Args& args) {
    CommandLine line(kCommand);
    // A value here is an exit code: parsing has already settled the outcome and nothing more is to
    // be done.
    if (auto done = line.Parse(args)) return *done;
    if (line.Positional().size() != 1) return FailUsage(kCommand, "usage: vrtool info GAME_DIR");
    const std::string& dir = line.Positional()[0];
    // With an error code passed in, a failing file system query counts as "not a directory"
    // instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return FailUsage(kCommand, dir + ": no such game folder");
    const lint::GameFolder game(dir);
    // Everything below reads the configuration, so a folder without one is turned away first.
    if (!game.HasConfig()) {
        std::cerr << "vrtool info: " << dir << ": no SYSCFG.GCS, .BIN or .TXT: not a game folder\n";
        return kExitFailure;
    }
    const vr::tagGAMECONFIG& config = game.Config();
    auto& out = std::cout;
    out << "game folder: " << game.Dir().string() << '\n';
    out << "configuration: " << game.ConfigName() << '\n';
    out << "AppName: " << vr::sjis::ToUtf8(config.AppName) << '\n';
    const auto start = game.FindScript(game.StartUpFile());
    out << "start-up: script " << vr::sjis::ToUtf8(game.StartUpFile()) << " ("
        << (start ? game.Shown(start->Path) : "MISSING") << "), section " << vr::sjis::ToUtf8(game.StartUpTag())
        << '\n';

    out << "folders:\n";
    for (const Folder& folder : kFolders) {
        // Reads the member this table entry points to. An empty setting is shown as "not set",
        // which keeps it apart from a folder that is named but MISSING.
        const std::string& value = config.*folder.field;
        out << "  " << folder.key << ": ";
        if (value.empty()) {
            out << "not set\n";
            continue;
        }
        const auto real = vr::Paths().Resolve(game.DataPath(value));
        out << vr::sjis::ToUtf8(value) << " (" << (real ? game.Shown(*real) : "MISSING") << ")\n";
    }

    const auto scripts = game.FilesOf(config.ScriptPath, vr::kContainerExtensions);
    // Sections are known only after a script is parsed, so each script is loaded in full.
    std::size_t sections = 0;
    for (const lint::FoundFile& file : scripts) {
        vr::TextLines lines;
        vr::TVrBinIO().LoadTargetFile(file.Type, file.Path, lines);
        sections += static_cast<std::size_t>(lint::ScriptFile(file.Path.string(), std::move(lines)).SectionCount());
    }
    const auto pictures = game.FilesOf(config.GraphicsPath, vr::kImageExtensions);
    // When both settings hold the same text, the folder is counted once: 12 files shared by music
    // and sounds give 12, not 24.
    const std::size_t sounds =
        game.FilesOf(config.BgmPath, lint::kSoundExtensions).size() +
        (config.SePath == config.BgmPath ? 0 : game.FilesOf(config.SePath, lint::kSoundExtensions).size());
    const auto voices = game.FilesOf(config.VoicePath, lint::kSoundExtensions);
    const auto movies = game.FilesOf(config.MoviePath, kMovieExtensions);
    out << "counts: " << scripts.size() << " scripts, " << sections << " sections, " << pictures.size() << " pictures, "
        << sounds << " music and sound files, " << voices.size() << " voices, " << movies.size() << " movies\n";

    const fs::path saves = vr::persist::SaveFolder(config.AppName);
    out << "saves: " << saves.string() << (fs::is_directory(saves, ec) ? "" : " (none yet)") << '\n';
    out << "settings: " << vr::registry::FileOf(vr::registry::Root::CurrentUser).string() << ", key "
        << (config.RegName.empty() ? "(none: RegName is not set, settings are not kept)"
                                   : vr::sjis::ToUtf8(config.RegName))
        << '\n';

    const std::string families = FontFamilies();
    out << "fonts:";
    // A plain substring search is enough to tell these faces apart: "IPAGothic" does not occur
    // inside "IPAPGothic", because of the extra P.
    for (const char* face : kJapaneseFaces)
        out << ' ' << face << ' ' << Present(families.find(face) != std::string::npos) << ';';
    out << '\n';
    // This reads the scripts a second time, now for the names they play.
    const info::ScriptMedia media = info::MediaOfScripts(game);
    const info::SoundFontCheck font = info::GeneralMidiSoundFont();
    out << "soundfont: " << font.Path << ' ' << Present(font.Found) << " (" << Plays(media.Midi.size(), "MIDI file")
        << ")\n";
    // The first number counts files in the folder, the second distinct names in the scripts, so
    // they can differ.
    out << "movies: " << (movies.empty() ? "none" : std::to_string(movies.size()) + " AVI files") << " ("
        << Plays(media.Movies.size(), "movie") << "); FFmpeg:";
    const char* separator = " ";
    for (const info::LibraryCheck& library : info::FfmpegLibraries()) {
        out << separator << library.Name << ' ' << Present(library.Found);
        separator = "; ";
    }
    out << '\n';
    return 0;
}

}  // namespace vrtool
