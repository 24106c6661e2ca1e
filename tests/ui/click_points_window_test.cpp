// Click points in the real main window: presses and moves reach the points
// instead of the text, the name under the mouse shows in the message window
// and the pointer turns into the hand over a point.

#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace vr;
using vrtest::TestGame;

TEST(ClickPointsWindow, TheNameAndTheHandFollowTheMouseAndAPressJumps) {
    TestGame g(
        "**sec1-1\n##qset 0 0 100 100 north 北の森\n##qstart\n"
        "**north\n>>nowait\n**non\n森に着いた。\n>>\n");
    g.Start();
    g.Tick();
    ASSERT_TRUE(g.Script().ClickPoints.ClickSensitive);
    ui::TFormMsg& w = g.Main().MsgWindow;

    g.MoveTo({50, 50});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Label(1)->isVisible());
    EXPECT_EQ(w.Label(1)->text(), QString::fromUtf8("北の森"));
    EXPECT_EQ(g.Main().View().cursor().shape(), Qt::PointingHandCursor);

    g.MoveTo({300, 200});
    EXPECT_FALSE(w.Label(1)->isVisible());
    EXPECT_EQ(g.Main().View().cursor().shape(), Qt::ArrowCursor);

    // A press beside the area neither acknowledges anything nor jumps.
    g.ClickAt({300, 200});
    g.Tick(2);
    EXPECT_TRUE(g.Script().ClickPoints.ClickSensitive);
    EXPECT_EQ(g.Script().ClickPoints.ClickPointMode, 2);

    g.MoveTo({10, 10});
    g.ClickAt({10, 10});
    EXPECT_FALSE(g.Script().ClickPoints.ClickSensitive);
    EXPECT_EQ(g.Main().View().cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(w.Label(1)->isVisible());
    g.Tick(2);
    ASSERT_GE(g.Script().MessageLines.size(), 2u);
    EXPECT_EQ(sjis::ToUtf8(g.Script().MessageLines[1]), "森に着いた。");
}
