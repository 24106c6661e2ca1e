#pragma once
// The one byte of state behind "if", "else" and "endif". Blocks do not nest:
// there is no stack, only this flag.

#include <cstdint>

namespace vr {

struct ConditionState {
    // 1 while a then-branch or an entered else-branch runs, else 0.
    std::uint8_t IfBlockActive = 0;
};

}  // namespace vr
