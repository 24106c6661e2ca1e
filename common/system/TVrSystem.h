#pragma once
// The utility component both programs carry: argument splitting, path and
// string helpers, drive queries and a blocking wait, message boxes and the
// registry, file, folder, shortcut and process operations. All text is
// Shift_JIS bytes; the helpers work on bytes.

#include "common/system/shortcut_info.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

class QWidget;

namespace vr {

// A screen rectangle as the desktop services give it: right and bottom
// exclusive, in pixels.
struct tagRECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The key bits of a keyboard shortcut (the form TVrSystem takes: key in the
// low byte) and of a shell hot key (the form a shortcut file stores).
inline constexpr std::uint16_t kShortCutShift = 0x2000;
inline constexpr std::uint16_t kShortCutCtrl = 0x4000;
inline constexpr std::uint16_t kShortCutAlt = 0x8000;
inline constexpr std::uint16_t kHotKeyShift = 0x0100;
inline constexpr std::uint16_t kHotKeyCtrl = 0x0200;
inline constexpr std::uint16_t kHotKeyAlt = 0x0400;

// The delimiter sets the callers use (each a set of single characters).
inline constexpr const char* kArgDelims = " ,\t\n";     // script command arguments, section names
inline constexpr const char* kDateDelims = " ,/:\t\n";  // the date text of a save slot
inline constexpr const char* kAttrDelims = ";,";        // text attribute lists
inline constexpr const char* kConfigDelims = "\t=";     // key and value of a configuration line

class TVrSystem {
public:
    // Cuts `text` into tokens at runs of characters from `delims`. The list is
    // cleared first. A token starting with ";" ends the split (it and the rest
    // are a comment). `expected` is the count the caller expects; it does not
    // limit the split, but zero or less yields nothing.
    void DivideArgs(const char* delims, const char* text, std::vector<std::string>& list, std::int32_t expected) const;

    // The first `inner`-token of the first `outer`-token of `buffer`, or "".
    // Writes terminators into `buffer` as the C tokeniser does.
    std::string GetSubString(char* buffer, const char* outer, const char* inner) const;

    // The game folder (the one holding SYSCFG), without a trailing separator.
    std::string GetPathName() const;
    // Set once at start by the program entry.
    static void SetProgramFolder(std::string folder);

    // The path with one trailing backslash removed, if it has one.
    std::string CheckPathString(const char* path) const;
    // True when the path does not end with a backslash (so a joiner adds one).
    bool CheckPathNameTail(const char* path) const;

    // Appends one root per optical drive: the mount points of mounted CD and
    // DVD file systems, at most 21 as there are drive letters A to U.
    void GetCDROMDrive(std::vector<std::string>& list) const;

    // There is no Windows NT family here; options that NT forbids stay on.
    bool IsSysNT() const { return false; }

    // Blocks for `tenths` tenths of a second on the tick clock; with `pump`
    // set, pending events are processed meanwhile.
    void WaitTime(std::uint32_t tenths, bool pump) const;

    // Modal message boxes (message_box.cpp) with the kind's system sound.
    // The first three have one Yes button; a confirmation is true exactly
    // when the user chose Yes. The ...ByRsrc forms take a string table
    // number; an unknown number shows an empty box.
    void ShowErrorMsg(const char* text) const;
    void ShowInfoMsg(const char* text) const;
    void ShowWarningMsg(const char* text) const;
    bool ShowConfirmMsg(const char* text) const;
    void ShowErroMsgByRsrc(std::uint32_t id) const;
    void ShowInfoMsgByRsrc(std::uint32_t id) const;
    void ShowWarningMsgByRsrc(std::uint32_t id) const;
    bool ShowConfirmMsgByRsrc(std::uint32_t id) const;

    // Values under a key path of HKEY_CURRENT_USER (registry_operations.cpp). Reads
    // give 0, false or "" when the key or value is missing or of another
    // type; writes create the key path and are lost silently on failure.
    std::int32_t GetRegIntValue(const char* key, const char* name) const;
    bool GetRegBoolValue(const char* key, const char* name) const;
    std::string GetRegString(const char* key, const char* name) const;
    void SetRegIntValue(const char* key, const char* name, std::int32_t value) const;
    void SetRegBoolValue(const char* key, const char* name, bool value) const;
    void SetRegString(const char* key, const char* name, const char* value) const;
    // A position as the integers prefix + "Left" and prefix + "Top".
    void GetRegWindowPos(const char* key, const char* prefix, std::int32_t& left, std::int32_t& top) const;
    void SetRegWindowPos(const char* key, const char* prefix, std::int32_t left, std::int32_t top) const;
    // The string "Path" of `key` under HKEY_LOCAL_MACHINE into `buffer`
    // (at most size - 1 bytes, zero-filled, terminated). True whenever the
    // key exists; the buffer is untouched when the value cannot be read.
    bool GetRegAppPath(const char* key, char* buffer, std::uint32_t size) const;
    // The installer's side of it: stores `path` as the "Path" of `key`
    // under HKEY_LOCAL_MACHINE; false when it could not be written.
    bool SetRegAppPath(const char* key, const char* path) const;

    // Files and folders (file_operations.cpp). Paths are written as game
    // data writes them ("\\" or "/" joins, any letter case, Shift_JIS) and
    // found through vr::Paths().
    //
    // Appends the names (as on disk) of the files, not folders, that match
    // the last component of `pattern` ("*.*" and "*" match every name,
    // others are shell patterns without regard to case), in the order the
    // file system gives them. False when nothing matched or the folder is
    // missing; "." and ".." count as matches, as in a Windows search.
    bool FindFiles(const std::string& pattern, std::vector<std::string>& list) const;
    // Copies `source` into `folder` under `newName`, or under the source's
    // own name when none is given; that name replaces an existing file
    // matching it without regard to letter case, a new name is taken as it
    // stands. The target changes at once from the old file to the whole new
    // one (see CopyFileAtomically). The error gives the system's reason;
    // empty on success.
    std::error_code GLCopyFile(const char* source, const char* folder, const char* newName, bool overwrite) const;
    // GLCopyFile for each source in order (with a new name each replaces
    // the one before); the first failure, all being tried.
    std::error_code GLCopyFiles(const std::vector<std::string>& sources, const char* folder, const char* newName,
                                bool overwrite) const;
    // Moves `source` into `folder` under `newName` or its own name, as a
    // rename when both are on one file system, else as a copy and removal.
    // An existing target, also one matching the name without regard to
    // letter case, is never replaced: the move fails with errc::file_exists.
    std::error_code GLMoveFile(const char* source, const char* folder, const char* newName) const;
    // GLMoveFile for each source in order; the first failure.
    std::error_code GLMoveFiles(const std::vector<std::string>& sources, const char* folder, const char* newName) const;
    // Creates every missing level of `path`; on failure shows
    // "フォルダを作成できませんでした。" and returns false.
    bool CreateDirectories(const char* path) const;

    // Shell services (shell_operations.cpp).
    //
    // The folder of a special-folder number, native; "" for a number that
    // has none here. kCsidlPrograms is the XDG applications folder.
    std::string GetSpecialFolderPath(const void* owner, int folder) const;
    // Writes the shortcut as a desktop entry (Type=Link to the target's file
    // URL, Description as its comment) named after LinkFile with ".desktop"
    // for its extension; a link entry has no arguments, working folder,
    // icon, window state or hot key. The folder must exist; false when it
    // does not or the file cannot be written.
    bool SaveShortcutFile(const tagSHORTCUTINFO& info) const;
    // Reads back a shortcut SaveShortcutFile wrote (the desktop entry named
    // after LinkFile): Path from its URL, Description from its comment,
    // ShowCmd 1; a link has no arguments, working folder, icon or hot key, so
    // those are emptied. False when there is no such file or it is no link.
    bool LoadShortcutFile(tagSHORTCUTINFO& info) const;

    // Keyboard shortcut to shell hot key: 0 unless a key is given with at
    // least two of Shift, Ctrl and Alt (the shell takes no others).
    static std::uint16_t ShortCutToWord(std::uint16_t shortcut);
    // Shell hot key back to a keyboard shortcut.
    static std::uint16_t WordToShortCut(std::uint16_t hotKey);

    // The system does not list processes for the component: the list stays
    // as it is, and no program is found running by name.
    void GetRunningProcName(std::vector<std::string>& /*list*/) const {}
    bool CheckRunningProcByName(const char* /*name*/) const { return false; }

    // The name of the user we run as (at most 255 bytes); "" when the system
    // knows none.
    std::string GetUsrName() const;

    // Dates (date_functions.cpp).
    static bool IsThisLeapYear(std::int32_t year);
    // Days of `month` (1 to 12) of `year`; 0 for a month outside that range.
    static std::int32_t GetLastDay(std::int32_t year, std::int32_t month);
    // Today's local date on the tick clock's wall clock as "YYYYMMDD" and a
    // terminating zero; the characters written, 0 when `size` is below 9.
    std::int32_t GetLocalDateString(char* buffer, std::size_t size) const;

    // Desktop windows (desktop_windows.cpp, in vr_system_widgets: the only
    // part of the component on Qt Widgets).
    //
    // The folder the user picks in a folder dialog titled `title` (Shift_JIS)
    // or "フォルダを選んで下さい", without a trailing separator; "" when the
    // user cancels.
    std::string SelectFolder(QWidget* owner, const char* title) const;
    // Puts `form` centred over `parent`, outer frames compared.
    void CenterWndPosByParent(const QWidget* parent, QWidget* form) const;
    // The screen's available geometry (without the desktop's panels); false
    // when there is no screen.
    bool GetDesktopSize(tagRECT& rect) const;

    // Starts `program` with `arguments` as its one argument (none when
    // empty), in `workDir` or else the program folder; with `wait`, blocks
    // until it ends. "notepad.exe" opens the arguments as a document
    // (document_viewer.h). The program shares no descriptor or session with
    // us (process_start.h). A failure to start is not reported.
    void ExecuteProcess(bool wait, const char* program, const char* arguments, const char* workDir) const;

    // Display services. The display mode is never changed here: full screen
    // keeps the desktop's mode and scales the picture, so ChangeDisplay
    // reports "not changed" and there is nothing to restore. A full-screen
    // window covers the desktop's panels, so the taskbar is left alone.
    void ChangeDisplayInit() { FDisplayInit = true; }
    bool ChangeDisplay(std::int32_t /*width*/, std::int32_t /*height*/, std::int32_t /*bitsPerPixel*/) {
        FDisplayChanged = false;
        return false;
    }
    void ChangeDisplayRestore() {}
    void HideTaskbar() const {}
    void ShowTaskbar() const {}
    // No screen-saver password here to check: the answer is "verified", as
    // where none is in use. The wallpaper belongs to the desktop environment
    // and is neither read nor set: GetWallPaper gives nothing, SetWallPaper
    // does nothing.
    bool CheckSaverPasswaord(const void* /*owner*/) const { return true; }
    void GetWallPaper(std::string& file, bool& tile, std::int32_t& style, std::int32_t& originX,
                      std::int32_t& originY) const {
        file.clear();
        tile = false;
        style = originX = originY = 0;
    }
    void SetWallPaper(const char* /*file*/, bool /*tile*/, bool /*stretch*/, std::int32_t /*originX*/,
                      std::int32_t /*originY*/) const {}

private:
    bool FDisplayInit = false;
    bool FDisplayChanged = false;
};

}  // namespace vr
