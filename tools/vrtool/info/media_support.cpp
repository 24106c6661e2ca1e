/*
 * Decides whether the FFmpeg libraries and a General MIDI soundfont are present by looking at
 * files and the loader's cache. FfmpegLibraries gathers the folders of LD_LIBRARY_PATH, runs
 * ldconfig once, then tests each library name against both. GeneralMidiSoundFont tests single
 * files, and the environment variable goes before the packaged paths. Neither function keeps
 * state, so each call looks at the machine afresh.
 */
#include "tools/vrtool/info/media_support.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vrtool::info {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFfmpegLibraries[] = {"libavformat", "libavcodec"};
constexpr const char* kLdconfig = "/sbin/ldconfig";
constexpr int kLdconfigMillis = 5000;
constexpr const char* kSoundFontVariable = "VARNELO_SOUNDFONT";
// timgm6mb-soundfont, then fluid-soundfont-gm.
constexpr const char* kPackagedSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                               "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A shared object of the library in `folder`: "libavcodec.so" or a
// versioned "libavcodec.so.59".
bool InFolder(const fs::path& folder, std::string_view library) {
    const std::string plain = std::string(library) + ".so";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test: "libavcodec.so.59" passes, "libavcodec.so-old"
        // does not.
        if (name == plain || name.rfind(plain + ".", 0) == 0) return true;
    }
    return false;
}

// The loader's cache, one "libname.so.N (...) => path" a line.
QString LoaderCache() {
    QProcess list;
    list.start(kLdconfig, {"-p"});
    // A failed start or a run over 5000 ms gives an empty cache, so only the folders can then turn
    // up a library.
    if (!list.waitForFinished(kLdconfigMillis)) return {};
    return QString::fromLocal8Bit(list.readAllStandardOutput());
}

}  // namespace

std::vector<LibraryCheck> FfmpegLibraries() {
    std::vector<fs::path> folders;
    if (const char* paths = std::getenv("LD_LIBRARY_PATH")) {
        for (const QString& folder : QString::fromLocal8Bit(paths).split(':', Qt::SkipEmptyParts))
            folders.emplace_back(folder.toStdString());
    }
    const QString cache = LoaderCache();
    std::vector<LibraryCheck> checks;
    for (const char* library : kFfmpegLibraries) {
        // The tab ties the match to the start of a name in the listing, and stopping at ".so"
        // accepts any version after it.
        bool found = cache.contains(QString("\t%1.so").arg(library));
        for (const fs::path& folder : folders) found = found || InFolder(folder, library);
        checks.push_back({library, found});
    }
    return checks;
}

SoundFontCheck GeneralMidiSoundFont() {
    // A variable set to nothing counts as unset. A chosen file that is missing is returned as not
    // found, without falling back to the packages.
    if (const char* chosen = std::getenv(kSoundFontVariable); chosen != nullptr && *chosen != '\0')
        return {chosen, IsFile(chosen)};
    for (const char* file : kPackagedSoundFonts)
        if (IsFile(file)) return {file, true};
    return {kPackagedSoundFonts[0], false};
}

}  // namespace vrtool::info
