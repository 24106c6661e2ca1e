#pragma once
// The click points the script has defined: the rectangle chain, which kind
// is in force and whether they are armed. The colour-keyed image belongs to
// the picture side of the interpreter (TVrScript).

#include "engine/script/core/tagCLICKPOINTDATA.h"

#include <cstdint>
#include <vector>

namespace vr {

inline constexpr std::int32_t kClickPointsNone = 0;
inline constexpr std::int32_t kClickPointsImage = 1;
inline constexpr std::int32_t kClickPointsRects = 2;

struct ClickPointState {
    std::int32_t ClickPointMode = kClickPointsNone;
    bool ClickSensitive = false;  // armed: the tick runs no script line
    // In the order of the "##qset" lines: where areas overlap, the earlier
    // one wins. A vector keeps that order without the linked nodes.
    std::vector<tagCLICKPOINTDATA> ClickPointChain;
};

}  // namespace vr
