// The controller's shoulders on the real main window: the left one held
// skips through text already read and stops when let go; the right one
// switches skipping on and off; a pad pulled out lets go of what it held
// (its reader says so: pad_input_test), which ends the held skip too.

#include "engine/pad/pad_buttons.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

using vr::PadButton;
using vrtest::TestGame;

namespace {

// Three messages round and round: from the second round on, all are read.
const char* kLoop =
    "**sec1-1\n>>nowait\n**non\n一つ目。\n>>\n**non\n二つ目。\n>>\n**non\n三つ目。\n>>\n**again\n++jump sec1-1\n";

// Ticks until a message waits for a click (at most `limit` ticks).
void TickToMessage(TestGame& g, int limit = 20) {
    for (int i = 0; i < limit && !(g.Script().WaitForClick && g.Main().MsgWindow.FTextShown); ++i) g.Tick();
}

}  // namespace

TEST(PadShoulders, TheLeftOneHeldSkipsReadTextAndLetGoStops) {
    TestGame g(kLoop);
    g.Start();
    TickToMessage(g);
    // The first round, read message by message.
    for (int i = 0; i < 3; ++i) {
        g.Main().PadPressed(PadButton::A);
        TickToMessage(g);
    }
    ASSERT_TRUE(g.Script().WaitForClick);
    g.Main().PadPressed(PadButton::LeftShoulder);
    EXPECT_TRUE(g.Main().Skipping);
    g.Tick(60);  // round after round of read text
    EXPECT_TRUE(g.Main().Skipping);
    g.Main().PadReleased(PadButton::LeftShoulder);
    EXPECT_FALSE(g.Main().Skipping);
}

TEST(PadShoulders, TheLeftOneHeldStopsAtTextNeverRead) {
    TestGame g(kLoop);
    g.Start();
    TickToMessage(g);
    g.Main().PadPressed(PadButton::LeftShoulder);
    g.Tick(10);  // a message stays six ticks while skipping
    // The second message is new: skipping stopped there, as held-skipping must.
    EXPECT_FALSE(g.Main().Skipping);
    EXPECT_TRUE(g.Script().WaitForClick);
    g.Main().PadReleased(PadButton::LeftShoulder);
    EXPECT_FALSE(g.Main().Skipping);
}

TEST(PadShoulders, TheRightOneSwitchesSkipping) {
    TestGame g(kLoop);
    g.Start();
    TickToMessage(g);
    g.Main().PadPressed(PadButton::RightShoulder);
    EXPECT_TRUE(g.Main().Skipping);
    g.Tick(10);
    // Skipping as F1 does: on through unread text too (read-only is off).
    EXPECT_TRUE(g.Main().Skipping);
    g.Main().PadPressed(PadButton::RightShoulder);
    EXPECT_FALSE(g.Main().Skipping);
}
