#pragma once
// Deadlines on the millisecond tick count. The count wraps every 49.7 days,
// so "has the deadline passed" is decided on the distance between the two
// counts, which stays right across the wrap for any wait shorter than 24.8
// days; longer waits are cut to that length.

#include "common/platform/clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vr {

// True when `now` lies beyond `deadline`.
inline bool TickPassed(std::uint32_t now, std::uint32_t deadline) {
    return static_cast<std::int32_t>(now - deadline) > 0;
}

// The tick count `ms` milliseconds after `now`; a negative `ms` counts as 0.
inline std::uint32_t DeadlineAfter(std::uint32_t now, std::int64_t ms) {
    constexpr std::int64_t kLongest = std::numeric_limits<std::int32_t>::max();
    return now + static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, kLongest));
}

}  // namespace vr
