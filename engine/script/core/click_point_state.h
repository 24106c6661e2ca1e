#pragma once
// Click points as far as the interpreter's tick and "<<select_ex" need them.
// The click point subsystem adds its rectangle chain and image here.

#include <cstdint>

namespace vr {

struct ClickPointState {
    std::int32_t ClickPointMode = 0;  // 0 none, 1 image points, 2 rectangle points
    bool ClickSensitive = false;      // armed: the tick runs no script line
};

}  // namespace vr
