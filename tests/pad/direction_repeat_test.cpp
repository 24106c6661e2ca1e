// The highlight's steps from the D-pad and the stick: the dead zone, the
// hold that keeps a drifting stick still, and the repeat.

#include "engine/pad/direction_repeat.h"

#include <gtest/gtest.h>

using vr::DirectionRepeat;
using vr::PadDirection;

TEST(DirectionRepeat, TheStickPointsBeyondTheDeadZoneAndHoldsUntilItFallsBack) {
    struct Case {
        vr::StickPosition stick;
        PadDirection before;
        PadDirection expected;
    };
    const Case cases[] = {
        {{0, 0}, PadDirection::None, PadDirection::None},
        {{16000, 0}, PadDirection::None, PadDirection::None},  // inside the dead zone
        {{16384, 0}, PadDirection::None, PadDirection::Right},
        {{-20000, 3000}, PadDirection::None, PadDirection::Left},
        {{3000, -30000}, PadDirection::None, PadDirection::Up},
        {{-5000, 32767}, PadDirection::None, PadDirection::Down},
        {{14000, 0}, PadDirection::Right, PadDirection::Right},  // falling back, not yet below the lower mark
        {{12000, 0}, PadDirection::Right, PadDirection::None},
        {{15000, 15500}, PadDirection::Right, PadDirection::Right},  // leaning down, but not past the dead zone
        {{15000, 20000}, PadDirection::Right, PadDirection::Down},   // clearly pushed another way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionRepeat::StickDirection(c.stick, c.before), c.expected)
            << c.stick.X << " " << c.stick.Y << " from " << static_cast<int>(c.before);
    }
}

TEST(DirectionRepeat, AHeldDirectionStepsAtOnceThenRepeatsAfterAPause) {
    DirectionRepeat r;
    const std::uint32_t t0 = 0xFFFFFF00u;  // across the clock's wrap
    EXPECT_EQ(r.Step(PadDirection::Down, t0), PadDirection::Down);
    EXPECT_EQ(r.Step(PadDirection::Down, t0 + 100), std::nullopt);
    EXPECT_EQ(r.Step(PadDirection::Down, t0 + DirectionRepeat::kFirstRepeatMs - 1), std::nullopt);
    EXPECT_EQ(r.Step(PadDirection::Down, t0 + DirectionRepeat::kFirstRepeatMs), PadDirection::Down);
    const std::uint32_t t1 = t0 + DirectionRepeat::kFirstRepeatMs;
    EXPECT_EQ(r.Step(PadDirection::Down, t1 + DirectionRepeat::kRepeatMs - 1), std::nullopt);
    EXPECT_EQ(r.Step(PadDirection::Down, t1 + DirectionRepeat::kRepeatMs), PadDirection::Down);
    // Let go and pressed again: a step at once.
    EXPECT_EQ(r.Step(PadDirection::None, t1 + 200), std::nullopt);
    EXPECT_EQ(r.Step(PadDirection::Down, t1 + 210), PadDirection::Down);
    // Another direction: a step at once, and its own pause.
    EXPECT_EQ(r.Step(PadDirection::Up, t1 + 220), PadDirection::Up);
    EXPECT_EQ(r.Step(PadDirection::Up, t1 + 300), std::nullopt);
}
