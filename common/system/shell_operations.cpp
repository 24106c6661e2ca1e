// TVrSystem's shell services: special folders, shortcuts as desktop entries
// and starting programs.

#include "TVrSystem.h"

#include "common/platform/atomic_file.h"
#include "common/platform/case_free_names.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/desktop_entry.h"
#include "common/system/document_viewer.h"
#include "common/system/process_start.h"

#include <QStandardPaths>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <strings.h>
#include <unistd.h>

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

constexpr const char* kLinkType = "Link";
constexpr int kShowNormal = 1;
constexpr std::size_t kMaxUserName = 255;
// The low byte of a shortcut or hot key word is the key itself, which both conversions carry over
// unchanged.
constexpr std::uint16_t kKeyMask = 0x00ff;

// The desktop entry a shortcut's LinkFile stands for: in its folder, named
// after it with ".desktop", both found without regard to case; nothing when
// the folder is not there.
std::optional<fs::path> DesktopFileOf(const std::string& linkFile) {
    // The folder is what remains of the text before its last component: "sub\Game.lnk" has 12
    // bytes, the last part 8, which leaves "sub\". A bare "Game.lnk" leaves nothing and is looked
    // for in ".".
    const std::vector<std::string> parts = SplitPath(linkFile);
    if (parts.empty()) return std::nullopt;
    const std::string_view link = linkFile;
    const std::string folderText(link.substr(0, link.size() - parts.back().size()));
    const auto folder = Paths().Resolve(folderText.empty() ? "." : folderText);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
    const std::string_view extension = ExtensionOf(parts.back());
    const std::string stem = parts.back().substr(0, parts.back().size() - extension.size());
    // An entry already there in another letter case is that shortcut.
    const std::string name = sjis::ToUtf8(stem) + kDesktopExtension;
    return *folder / CaseFreeNames(*folder).Find(name).value_or(name);
}

// The whole text has to match, in any letter case: "NOTEPAD.EXE" does, a path ending in it does
// not.
bool IsTextViewer(const char* program) {
    for (const char* name : kTextViewerPrograms) {
        if (strcasecmp(program, name) == 0) return true;
    }
    return false;
}

}  // namespace

// Any folder number but kCsidlPrograms gives an empty string.
std::string TVrSystem::GetSpecialFolderPath(const void* /*owner*/, int folder) const {
    if (folder != kCsidlPrograms) return {};
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation).toStdString();
}

// Of the shortcut's data, the target and the description are stored; LoadShortcutFile sets the
// remaining fields it fills to defaults. Fails when the link's folder does not exist, as it is not
// created here.
bool TVrSystem::SaveShortcutFile(const tagSHORTCUTINFO& info) const {
    const auto file = DesktopFileOf(info.LinkFile);
    if (!file) return false;
    // The name comes from the file on disk and is UTF-8 already, so it takes desktop::EntryString
    // directly; the local EntryString would convert it from Shift_JIS first.
    const std::string stem = file->stem().native();
    const std::string target = NativePath(info.Path).native();
    // The encoded URL is plain ASCII, with a space as "%20", so it goes in without the string
    // escapes.
    std::string entry = "[Desktop Entry]\nType=Link\nName=" + desktop::EntryString(stem) +
                        "\nURL=" + QUrl::fromLocalFile(QString::fromStdString(target)).toEncoded().toStdString() + "\n";
    if (!info.Description.empty()) entry += "Comment=" + EntryString(info.Description) + "\n";
    return WriteFileAtomically(*file, entry);
}

// Finds the entry from `info.LinkFile` as SaveShortcutFile does. Every failure returns before the
// first assignment, so `info` is then unchanged.
bool TVrSystem::LoadShortcutFile(tagSHORTCUTINFO& info) const {
    const auto file = DesktopFileOf(info.LinkFile);
    if (!file) return false;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto values = desktop::EntryValues(text);
    if (!values) return false;
    const auto type = values->find("Type");
    const auto url = values->find("URL");
    // An entry of another type, such as an application's, is refused, as is a link without a URL.
    if (type == values->end() || type->second != kLinkType || url == values->end()) return false;
    // The string escapes are undone first, then the percent encoding, the reverse of how a value
    // is built up in the file.
    const QUrl target = QUrl::fromEncoded(QByteArray::fromStdString(desktop::ReadEntryString(url->second)));
    // The file the link names, natively; a link to anything else keeps its URL.
    info.Path = target.isLocalFile() ? target.toLocalFile().toStdString() : url->second;
    // The comment is optional; without one an old description in `info` is cleared.
    const auto comment = values->find("Comment");
    info.Description =
        comment == values->end() ? std::string() : sjis::FromUtf8(desktop::ReadEntryString(comment->second));
    // The entry is not read for these, so they are reset lest values from an earlier use of `info`
    // remain.
    info.Arguments.clear();
    info.WorkDir.clear();
    info.IconFile.clear();
    info.IconIndex = 0;
    info.ShowCmd = kShowNormal;
    info.HotKey = WordToShortCut(0);
    return true;
}

// Moves the modifier flags from the shortcut's bits to the hot key's. A hot key needs a key and at
// least two modifiers: Ctrl+Alt with key 0x47 gives 0x47 with both flags, Ctrl alone with it gives
// 0.
std::uint16_t TVrSystem::ShortCutToWord(std::uint16_t shortcut) {
    const std::uint16_t key = shortcut & kKeyMask;
    const bool shift = shortcut & kShortCutShift, ctrl = shortcut & kShortCutCtrl, alt = shortcut & kShortCutAlt;
    if (key == 0 || shift + ctrl + alt < 2) return 0;
    return static_cast<std::uint16_t>(key | (shift ? kHotKeyShift : 0) | (ctrl ? kHotKeyCtrl : 0) |
                                      (alt ? kHotKeyAlt : 0));
}

// The way back asks for no minimum of modifiers, so a word with a single one converts here, yet
// ShortCutToWord turns the result into 0. A word of 0 stays 0.
std::uint16_t TVrSystem::WordToShortCut(std::uint16_t hotKey) {
    return static_cast<std::uint16_t>((hotKey & kKeyMask) | (hotKey & kHotKeyShift ? kShortCutShift : 0) |
                                      (hotKey & kHotKeyCtrl ? kShortCutCtrl : 0) |
                                      (hotKey & kHotKeyAlt ? kShortCutAlt : 0));
}

std::string TVrSystem::GetUsrName() const {
    // The account we run as, from the user database, not from $USER, which
    // anyone may set.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; a fixed size is used then.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr) {
        return {};
    }
    // `pw_name` points into `buffer`, so the name is copied out before the buffer goes.
    std::string name = found->pw_name;
    if (name.size() > kMaxUserName) name.resize(kMaxUserName);
    return name;
}

// Nothing is reported back: a program that cannot be started is passed over silently. A text
// viewer's name never starts that program but opens the argument as a document, and `wait` plays
// no part there.
void TVrSystem::ExecuteProcess(bool wait, const char* program, const char* arguments, const char* workDir) const {
    if (program == nullptr || *program == '\0') return;
    const std::string args = arguments ? arguments : "";
    // Without a working folder the one from GetPathName is used.
    const fs::path folder = NativePath(workDir && *workDir ? std::string(workDir) : GetPathName());
    if (IsTextViewer(program)) {
        OpenDocument(NativePath(args), folder);
        return;
    }
    std::vector<std::string> argv{sjis::ToUtf8(program)};
    // The argument text is passed on as one argument, so spaces do not split it; an empty text
    // adds no argument at all.
    if (!args.empty()) argv.push_back(sjis::ToUtf8(args));
    if (!wait) {
        StartDetachedProcess(argv, folder);
        return;
    }
    pid_t pid = 0;
    // Waits only after a successful start, as `pid` names no child of ours otherwise.
    if (!StartProcess(argv, folder, pid)) WaitForProcess(pid);
}

}  // namespace vr
