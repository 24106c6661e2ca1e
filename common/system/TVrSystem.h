#pragma once
// The utility component both programs carry: argument splitting, path and
// string helpers, drive queries and a blocking wait. All text is Shift_JIS
// bytes; the helpers work on bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

// The delimiter sets the callers use (each a set of single characters).
inline constexpr const char* kArgDelims = " ,\t\n";       // script command arguments, section names
inline constexpr const char* kDateDelims = " ,/:\t\n";    // the date text of a save slot
inline constexpr const char* kAttrDelims = ";,";          // text attribute lists
inline constexpr const char* kConfigDelims = "\t=";       // key and value of a configuration line

class TVrSystem {
public:
    // Cuts `text` into tokens at runs of characters from `delims`. The list is
    // cleared first. A token starting with ";" ends the split (it and the rest
    // are a comment). `expected` is the count the caller expects; it does not
    // limit the split, but zero or less yields nothing.
    void DivideArgs(const char* delims, const char* text, std::vector<std::string>& list,
                    std::int32_t expected) const;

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

    // Values under a key path of HKEY_CURRENT_USER (registry.cpp). Reads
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
};

}  // namespace vr
