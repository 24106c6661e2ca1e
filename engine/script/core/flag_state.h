#pragma once
// The game's flags f0 .. f9999: flag N lives in group N / 100, index N % 100.

#include <cstdint>

namespace vr {

inline constexpr int kFlagGroups = 100;
inline constexpr int kFlagsPerGroup = 100;

struct FlagState {
    std::int32_t FlagTable[kFlagGroups][kFlagsPerGroup] = {};
    std::int32_t LastRandom = 0;  // the last value GetRandVal gave, shared by all callers
};

}  // namespace vr
