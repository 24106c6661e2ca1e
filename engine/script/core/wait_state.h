#pragma once
// The pending "wait" command: a timed wait, or a wait for the player's click
// that ends at a deadline. Both end when the tick count passes WaitUntil.

#include <cstdint>
#include <string>

namespace vr {

struct WaitState {
    bool TimedWait = false;       // wait until WaitUntil
    bool ClickWait = false;       // wait for the click, at most until WaitUntil
    std::uint32_t WaitUntil = 0;  // millisecond tick count that ends the wait
    std::string WaitJumpTag;      // section run when the click comes in time
};

}  // namespace vr
