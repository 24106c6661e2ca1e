#pragma once
// A rectangle as the game's records keep it: left, top, right, bottom, with
// right and bottom one past the last column and row.

#include <cstdint>

namespace vr {

struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vr
