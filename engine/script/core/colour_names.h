#pragma once
// The "cl_" colour names a value expression may use, as 0x00BBGGRR numbers,
// in the order they are searched.

#include <cstdint>

namespace vr {

struct ColourName {
    const char* Name;
    std::int32_t Value;
};

inline constexpr ColourName kColourNames[] = {
    {"cl_Aqua", 0x00FFFF00},    {"cl_Black", 0x00000000},  {"cl_Blue", 0x00FF0000},   {"cl_DkGray", 0x00808080},
    {"cl_Fuchsia", 0x00FF00FF}, {"cl_Gray", 0x00808080},   {"cl_Green", 0x00008000},  {"cl_Lime", 0x0000FF00},
    {"cl_LtGray", 0x00C0C0C0},  {"cl_Maroon", 0x00000080}, {"cl_Navy", 0x00800000},   {"cl_Olive", 0x00008080},
    {"cl_Purple", 0x00800080},  {"cl_Red", 0x000000FF},    {"cl_Silver", 0x00C0C0C0}, {"cl_Teal", 0x00808000},
    {"cl_White", 0x00FFFFFF},   {"cl_Yellow", 0x0000FFFF},
};

}  // namespace vr
