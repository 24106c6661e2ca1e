#pragma once
// The description of one shell shortcut. Text fields are Shift_JIS; paths
// are written as game data writes them ("\\" or "/" joins, any case).

#include <cstdint>
#include <string>

namespace vr {

struct tagSHORTCUTINFO {
    std::string LinkFile;   // the shortcut file itself
    std::string Path;       // its target
    std::string Arguments;  // arguments for the target
    std::string WorkDir;    // working folder of the target
    std::string Description;
    std::string IconFile;
    std::int32_t IconIndex = 0;
    std::int32_t ShowCmd = 0;  // 1: a normal window
    std::uint16_t HotKey = 0;  // 0: none
};

// Shell special-folder numbers (CSIDL) the programs ask for.
inline constexpr int kCsidlPrograms = 0x0002;  // the Programs folder of the Start menu

}  // namespace vr
