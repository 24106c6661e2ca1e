#pragma once
// Rectangle arithmetic on positions taken from configuration files, which
// may hold any 32-bit number: sums are held at the ends of the range instead
// of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vr {

constexpr std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vr
