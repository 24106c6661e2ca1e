// Handheld mode: the rule that tells a handheld's display, and the real
// main window taking the whole screen with the picture fitted, until the
// player's setting turns it off (kept for the next start).

#include "engine/ui/handheld_display.h"
#include "engine/ui/own_settings.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QAction>

using vr::ui::DisplayFacts;
using vr::ui::IsHandheld;
using vrtest::TestGame;

TEST(HandheldDisplay, SteamDeckOrASmallScreenWithoutAMouse) {
    struct Case {
        DisplayFacts facts;
        bool handheld;
    };
    const Case cases[] = {
        {{true, QSize(1920, 1080), true}, true},   // SteamDeck=1 decides
        {{false, QSize(1280, 800), false}, true},  // the Deck's own screen, no mouse
        {{false, QSize(800, 1280), false}, true},  // turned
        {{false, QSize(1280, 720), false}, true},
        {{false, QSize(1280, 800), true}, false},  // a mouse: a small laptop
        {{false, QSize(1281, 800), false}, false},
        {{false, QSize(1920, 1080), false}, false},  // a TV: full screen is the player's choice
        {{false, QSize(), false}, false},            // no screen known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHandheld(c.facts), c.handheld) << c.facts.SteamDeck << " " << c.facts.Screen.width() << "x"
                                                   << c.facts.Screen.height() << " " << c.facts.Mouse;
    }
}

namespace {

const char* kScript = "**sec1-1\n>>nowait\n**non\n一つ目。\n>>\n";

}  // namespace

TEST(HandheldMode, FullScreenWithThePictureFittedUntilTheSettingSaysNo) {
    auto g = std::make_unique<TestGame>(kScript);
    g->Handheld = true;
    g->Start();
    g->Tick();
    EXPECT_TRUE(g->Main().FullScreen());
    EXPECT_TRUE(g->Main().HandheldShown());
    // Fitted and smoothed, the aspect kept: not only whole multiples.
    EXPECT_TRUE(g->Main().View().Smooth());
    QAction* item = g->Main().MenuAction("mnuHandheld");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    // The smoothing setting itself is left as it was.
    EXPECT_FALSE(g->Main().MenuAction("mnuSmoothScaling")->isChecked());

    item->trigger();
    EXPECT_FALSE(g->Main().FullScreen());
    EXPECT_FALSE(g->Main().View().Smooth());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(vr::ui::ReadOwnInt(vr::ui::kOwnSettingsKey, "HandheldMode"), 0);

    // The next start keeps to the setting.
    g.reset();
    g = std::make_unique<TestGame>(kScript);
    g->Handheld = true;
    g->Start();
    g->Tick();
    EXPECT_FALSE(g->Main().FullScreen());
    EXPECT_FALSE(g->Main().MenuAction("mnuHandheld")->isChecked());
    g->Main().MenuAction("mnuHandheld")->trigger();
    EXPECT_TRUE(g->Main().FullScreen());
    EXPECT_EQ(vr::ui::ReadOwnInt(vr::ui::kOwnSettingsKey, "HandheldMode"), 1);
}

TEST(HandheldMode, ElsewhereTheWindowStaysAsItWas) {
    TestGame g(kScript);
    g.Start();
    g.Tick();
    EXPECT_FALSE(g.Main().FullScreen());
    EXPECT_FALSE(g.Main().View().Smooth());
}
