#pragma once
// The text colours a CharSet line picks by number (0x00BBGGRR).

#include <cstdint>

namespace vr {

inline constexpr std::int32_t kFontColorCount = 18;

inline constexpr std::uint32_t FontColorTable[kFontColorCount] = {
    0xFFFFFF,  //  0 white
    0xFFFF00,  //  1 aqua
    0xFF0000,  //  2 blue
    0x808080,  //  3 grey
    0xFF00FF,  //  4 fuchsia
    0x808080,  //  5 grey
    0x008000,  //  6 green
    0x00FF00,  //  7 lime
    0xC0C0C0,  //  8 silver
    0x000080,  //  9 maroon
    0x800000,  // 10 navy
    0x008080,  // 11 olive
    0x800080,  // 12 purple
    0x0000FF,  // 13 red
    0xC0C0C0,  // 14 silver
    0x808000,  // 15 teal
    0x00FFFF,  // 16 yellow
    0x000000,  // 17 black
};

}  // namespace vr
