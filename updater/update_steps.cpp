// The update's steps: finding the installation, copying a folder of the
// update into it, the read-me shortcut.

#include "common/platform/atomic_file.h"
#include "common/platform/case_free_names.h"
#include "common/platform/clock.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/app_paths.h"
#include "updater/TFormMain.h"
#include "updater/updater_texts.h"

#include <QCoreApplication>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace vr::updater {

namespace {

std::optional<fs::path> ExistingFolder(const std::string& path) {
    auto found = Paths().Resolve(path);
    std::error_code ec;
    if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
    return found;
}

// An absolute path in one spelling: no ".", "..", doubled or trailing "/".
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    fs::path normal = fs::absolute(path, ec).lexically_normal();
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
    return normal;
}

}  // namespace

bool TFormMain::FindInstallPath() {
    std::string wanted;
    if (Options_.Game) {
        wanted = *Options_.Game;
    } else {
        char buffer[kAppPathBufferSize] = {};
        if (!FSystem.GetRegAppPath(kPlayerAppPathKey, buffer, sizeof buffer)) return false;
        wanted = buffer;
    }
    // A "Path" that is empty or names no folder is no installation either.
    if (wanted.empty()) return false;
    const auto found = ExistingFolder(wanted);
    if (!found) return false;
    // From here on the folder is absolute (a relative --game is taken from
    // the current folder once), so the viewer, the shortcut and every line
    // printed name it the same way.
    GameFolder_ = Normal(*found);
    FAppPath = GameFolder_.native();
    return true;
}

void TFormMain::SetupPaths() {
    FSrcPath = FSystem.GetPathName();
    FScnPath = FAppPath + kScenarioFolder;
}

void TFormMain::PumpEvents(bool now) {
    const std::uint32_t tick = Clock().Now();
    if (!now && Elapsed(LastEvents_, tick) < Options_.EventIntervalMs) return;
    LastEvents_ = tick;
    Info.ShowProgress();
    QCoreApplication::processEvents();
}

void TFormMain::CopyFolder(const char* message, const UpdateSource& source, const fs::path& destination) {
    std::error_code ec;
    if (!fs::is_directory(destination, ec)) FSystem.CreateDirectories(destination.c_str());
    if (!source.Entries.empty()) {
        Info.InitProgress(static_cast<int>(source.Entries.size()));
        Info.SetCopyMessage(message);
        PumpEvents(true);
    }
    // The installation is listed as it was before the copy: a name from the
    // update replaces the file it matches without regard to case (ASCII
    // letters only: the update's ヂ.txt never replaces ア.txt). Each
    // update file is read from exactly the entry listed (a "\" in its name
    // is no separator) and written into `destination` itself, never below
    // or above it.
    const CaseFreeNames existing(destination);
    for (const SourceEntry& entry : source.Entries) {
        if (Info.StopRequested()) break;
        const std::string target = existing.FindDiskName(entry.Name).value_or(entry.Name);
        const fs::path from = *source.Folder / entry.Name;
        const fs::path written = destination / target;
        if (!entry.Regular) {
            Report_.Skipped.push_back(from.native());
            Print("skipped " + from.native() + ": not a regular file");
        } else if (const std::error_code error = CopyFileAtomically(from, written, true, kScratchTag)) {
            Report_.Failures.push_back({written.native(), error.message()});
            Print("failed " + written.native() + ": " + error.message());
        } else {
            ++Report_.Copied;
            Print("copied " + written.native());
        }
        Info.StepProgress();
        PumpEvents(false);
    }
    Info.ShowProgress();
}

void TFormMain::MakeReadMeShortcut() {
    tagSHORTCUTINFO info;
    const std::string menu = FSystem.GetSpecialFolderPath(this, kCsidlPrograms);
    // The installer of a Windows game made the game's menu folder; here the
    // desktop's applications folder may not even exist yet, so both are
    // made when missing. A failure shows as the shortcut's own message.
    std::error_code ec;
    if (!menu.empty()) fs::create_directories(fs::path(menu) / kShortcutFolder, ec);
    info.LinkFile = menu + kShortcutFile;
    info.Path = FAppPath + kReadMeFile;
    info.WorkDir = FAppPath;
    info.ShowCmd = kShowNormal;
    if (FSystem.SaveShortcutFile(info)) {
        FSystem.ExecuteProcess(false, kReadMeProgram, info.Path.c_str(), FAppPath.c_str());
    } else {
        FSystem.ShowErrorMsg(sjis::FromUtf8(kNoShortcut).c_str());
    }
}

}  // namespace vr::updater
