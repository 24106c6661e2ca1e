#include "engine/pad/direction_repeat.h"

#include <algorithm>
#include <cstdlib>

namespace vr {

namespace {

// Which way an axis pair leans, by the larger of the two.
PadDirection Leaning(StickPosition stick) {
    if (std::abs(stick.X) >= std::abs(stick.Y)) return stick.X < 0 ? PadDirection::Left : PadDirection::Right;
    return stick.Y < 0 ? PadDirection::Up : PadDirection::Down;
}

std::int32_t Reach(StickPosition stick) { return std::max(std::abs(stick.X), std::abs(stick.Y)); }

// Deadlines are compared by their distance, so they hold across the wrap.
bool Reached(std::uint32_t now, std::uint32_t deadline) { return static_cast<std::int32_t>(now - deadline) >= 0; }

}  // namespace

PadDirection DirectionRepeat::StickDirection(StickPosition stick, PadDirection before) {
    const std::int32_t reach = Reach(stick);
    if (before != PadDirection::None && reach >= kStickOff) {
        // Held: it turns only when clearly pushed another way.
        const PadDirection now = Leaning(stick);
        return (now == before || reach < kStickOn) ? before : now;
    }
    return reach >= kStickOn ? Leaning(stick) : PadDirection::None;
}

std::optional<PadDirection> DirectionRepeat::Step(PadDirection held, std::uint32_t now) {
    if (held != held_) {
        held_ = held;
        nextAt_ = now + kFirstRepeatMs;
        if (held == PadDirection::None) return std::nullopt;
        return held;
    }
    if (held == PadDirection::None || !Reached(now, nextAt_)) return std::nullopt;
    nextAt_ = now + kRepeatMs;
    return held;
}

std::optional<PadDirection> DirectionOf(PadButton button) {
    switch (button) {
        case PadButton::DpadUp: return PadDirection::Up;
        case PadButton::DpadDown: return PadDirection::Down;
        case PadButton::DpadLeft: return PadDirection::Left;
        case PadButton::DpadRight: return PadDirection::Right;
        default: return std::nullopt;
    }
}

}  // namespace vr
