#pragma once
// The highlight's steps from the D-pad and the left stick: one step when a
// direction is first held, then, after a pause, one step at each interval
// while it is held, as a key repeats. The stick points where its larger
// axis leans beyond the dead zone; once it points, it keeps pointing until
// it falls back below a lower mark, so a stick that rests near the edge of
// the dead zone (a worn, drifting one) neither flickers nor steps.

#include "engine/pad/pad_reader.h"

#include <cstdint>
#include <optional>

namespace vr {

enum class PadDirection { None, Up, Down, Left, Right };

class DirectionRepeat {
public:
    static constexpr std::int32_t kStickOn = 16384;   // half the axis
    static constexpr std::int32_t kStickOff = 12288;  // three eighths
    static constexpr std::uint32_t kFirstRepeatMs = 400;
    static constexpr std::uint32_t kRepeatMs = 120;

    // Where the stick points, given where it pointed before.
    static PadDirection StickDirection(StickPosition stick, PadDirection before);

    // The direction held at `now` (tick-clock milliseconds): the step to
    // take, if one is due.
    std::optional<PadDirection> Step(PadDirection held, std::uint32_t now);

private:
    PadDirection held_ = PadDirection::None;
    std::uint32_t nextAt_ = 0;
};

// The D-pad button of a direction, and back.
std::optional<PadDirection> DirectionOf(PadButton button);

}  // namespace vr
