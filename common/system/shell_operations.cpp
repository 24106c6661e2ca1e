// TVrSystem's shell services: special folders, shortcuts as desktop entries
// and starting programs.

#include "TVrSystem.h"

#include "common/platform/atomic_file.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/desktop_entry.h"
#include "common/system/document_viewer.h"
#include "common/system/process_start.h"

#include <QStandardPaths>
#include <QUrl>

#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace vr {

namespace {

constexpr const char* kDesktopExtension = ".desktop";
// Windows programs that stand for a desktop service here.
constexpr const char* kTextViewerPrograms[] = {"notepad.exe", "notepad"};

// A string value of a desktop entry from Shift_JIS text.
std::string EntryString(std::string_view sjisText) { return desktop::EntryString(sjis::ToUtf8(sjisText)); }

// A game-style path as the file it names, or where it would be.
fs::path NativePath(std::string_view path) { return Paths().Resolve(path).value_or(Paths().ForWrite(path)); }

bool IsTextViewer(const char* program) {
    for (const char* name : kTextViewerPrograms) {
        if (strcasecmp(program, name) == 0) return true;
    }
    return false;
}

}  // namespace

std::string TVrSystem::GetSpecialFolderPath(const void* /*owner*/, int folder) const {
    if (folder != kCsidlPrograms) return {};
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation).toStdString();
}

bool TVrSystem::SaveShortcutFile(const tagSHORTCUTINFO& info) const {
    const std::vector<std::string> parts = SplitPath(info.LinkFile);
    if (parts.empty()) return false;
    // The folder part as written (without the name), found without regard to case.
    const std::string_view link = info.LinkFile;
    const std::string folderText(link.substr(0, link.size() - parts.back().size()));
    const auto folder = Paths().Resolve(folderText.empty() ? "." : folderText);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return false;

    const std::string_view extension = ExtensionOf(parts.back());
    const std::string stem = parts.back().substr(0, parts.back().size() - extension.size());
    const std::string target = NativePath(info.Path).native();
    std::string entry = "[Desktop Entry]\nType=Link\nName=" + EntryString(stem) +
                        "\nURL=" + QUrl::fromLocalFile(QString::fromStdString(target)).toEncoded().toStdString() + "\n";
    if (!info.Description.empty()) entry += "Comment=" + EntryString(info.Description) + "\n";
    return WriteFileAtomically(*folder / (sjis::ToUtf8(stem) + kDesktopExtension), entry);
}

void TVrSystem::ExecuteProcess(bool wait, const char* program, const char* arguments, const char* workDir) const {
    if (program == nullptr || *program == '\0') return;
    const std::string args = arguments ? arguments : "";
    const fs::path folder = NativePath(workDir && *workDir ? std::string(workDir) : GetPathName());
    if (IsTextViewer(program)) {
        OpenDocument(NativePath(args), folder);
        return;
    }
    std::vector<std::string> argv{sjis::ToUtf8(program)};
    if (!args.empty()) argv.push_back(sjis::ToUtf8(args));
    if (!wait) {
        StartDetachedProcess(argv, folder);
        return;
    }
    pid_t pid = 0;
    if (!StartProcess(argv, folder, pid)) WaitForProcess(pid);
}

}  // namespace vr
