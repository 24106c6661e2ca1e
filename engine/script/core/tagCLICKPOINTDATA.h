#pragma once
// One rectangle click point: where it answers a click, the section it leads
// to and the name shown while the mouse is over it.

#include <cstddef>
#include <cstdint>

namespace vr {

// Main-window client pixels; left and top belong to the area, right and
// bottom do not, so an area with right <= left or bottom <= top is empty.
struct ClickArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct tagCLICKPOINTDATA {
    static constexpr std::size_t kNameSize = 65;  // 64 bytes and the terminator

    ClickArea Area;
    char JumpTag[kNameSize] = {};    // section a click on the area runs next
    char PointName[kNameSize] = {};  // shown while the mouse is over the area
};

}  // namespace vr
