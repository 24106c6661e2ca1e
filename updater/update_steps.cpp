// The update's steps: finding the installation, copying a folder of the
// update into it, the read-me shortcut.

#include "common/platform/case_free_names.h"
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

}  // namespace

bool TFormMain::FindInstallPath() {
    if (Options_.Game) {
        FAppPath = *Options_.Game;
    } else {
        char buffer[kAppPathBufferSize] = {};
        if (!FSystem.GetRegAppPath(kPlayerAppPathKey, buffer, sizeof buffer)) return false;
        FAppPath = buffer;
    }
    // A "Path" that is empty or names no folder is no installation either.
    return !FAppPath.empty() && ExistingFolder(FAppPath).has_value();
}

void TFormMain::SetupPaths() {
    FSrcPath = FSystem.GetPathName();
    FScnPath = FAppPath + kScenarioFolder;
}

void TFormMain::CopyFolder(const char* message, const std::string& source, const std::string& destination) {
    std::vector<std::string> names;
    FSystem.FindFiles(source + kAllFiles, names);
    if (!ExistingFolder(destination)) FSystem.CreateDirectories(destination.c_str());
    if (!names.empty()) {
        Info.InitProgress(static_cast<int>(names.size()));
        Info.SetCopyMessage(message);
        QCoreApplication::processEvents();
    }
    // Both folders are found once; the files are named by their native
    // paths. The installation is listed as it was before the copy: a name
    // from the update replaces the file it matches without regard to case
    // (ASCII letters only: the update's ヂ.txt never replaces ア.txt).
    const auto from = ExistingFolder(source);
    const auto folder = ExistingFolder(destination);
    const CaseFreeNames existing = folder ? CaseFreeNames(*folder) : CaseFreeNames();
    const fs::path into = folder ? *folder : fs::path(sjis::ToUtf8(destination));
    const auto app = ExistingFolder(FAppPath);
    for (const std::string& name : names) {
        if (Info.StopRequested()) break;
        const std::string target = existing.FindDiskName(name).value_or(name);
        const std::string file = from ? (*from / name).native() : source + "\\" + name;
        const std::error_code ec = FSystem.GLCopyFile(file.c_str(), into.c_str(), target.c_str(), true);
        const fs::path written = into / target;
        const std::string shown = app ? written.lexically_relative(*app).string() : written.string();
        if (ec) {
            Report_.Failures.push_back({shown, ec.message()});
            Print("failed " + written.string() + ": " + ec.message());
        } else {
            ++Report_.Copied;
            Print("copied " + written.string());
        }
        Info.StepProgress();
        QCoreApplication::processEvents();
    }
}

void TFormMain::MakeReadMeShortcut() {
    tagSHORTCUTINFO info;
    info.LinkFile = FSystem.GetSpecialFolderPath(this, kCsidlPrograms) + kShortcutFile;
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
