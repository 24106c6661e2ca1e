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
};

}  // namespace vr
