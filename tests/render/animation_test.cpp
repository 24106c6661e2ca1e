// "animstart"/"animend" and "scroll"/"scrlend" tick by tick.

#include "engine/script/core/script_error.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::kBlack;
using vrtest::kBlue;
using vrtest::kGreen;
using vrtest::kMagenta;
using vrtest::kRed;
using vrtest::Px;
using vrtest::RenderFixture;
using vrtest::Solid;

namespace {

// The colour a scroll picture has on row y (never the key).
QRgb RowColour(int y) { return qRgb(y % 256, y / 256, 7); }

}  // namespace

// Start loads a small script and runs it up to its click wait. Tick then makes one step, so a test
// can compare pixels, the active flags and the scroll offset after a known number of ticks. The
// picture for a scroll test must be written before Start, because the script loads it by name.
class Animation : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        WriteFramedSprites();
    }

    // The section "s" runs `lines` and waits for a click, so the ticks after
    // it only advance the animation or the scroll.
    void Start(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"**s"};
        all.insert(all.end(), lines.begin(), lines.end());
        // Section "t" lies behind the wait, so it runs only once a test clears WaitForClick. It
        // ends both the animation and the scroll.
        all.insert(all.end(), {">>", "**t", "<<animend", "<<scrlend", ">>"});
        Load(all);
        RunSection("s");
    }

    // The frame shown in the middle of the sprites, after one more tick.
    QRgb Tick() {
        // Clearing the flag first proves that this very tick redrew. A step that should draw
        // nothing must therefore call Step directly.
        script->ScreenDirty = false;
        Step();
        EXPECT_TRUE(script->ScreenDirty);
        return Px(back, 50, 50);
    }

    // A scroll picture `width` x `height` whose rows have their own colours;
    // its top-left pixel is the key.
    void WriteScrollPicture(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        // Row y is (y % 256, y / 256, 7), so row 480 is (224, 1, 7). One pixel thus tells which
        // picture row is on screen.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.setPixel(x, y, RowColour(y));
        picture.setPixel(0, 0, kMagenta);
        WriteImage("tall.png", picture);
    }
};

TEST_F(Animation, OneShotShowsEachFrameOnceAndStopsOnTheLast) {
    Start({"<<load a b c", "<<animstart 1 3"});
    EXPECT_TRUE(script->AnimActive);
    EXPECT_EQ(Px(back, 50, 50), kRed);  // the command draws the first frame
    EXPECT_EQ(Tick(), kGreen);
    EXPECT_EQ(Tick(), kBlue);
    EXPECT_TRUE(script->AnimActive);
    // The last frame lasts one tick more: two ticks advance from 1 to 3, and the third redraws
    // frame 3 and clears AnimActive.
    EXPECT_EQ(Tick(), kBlue);
    EXPECT_FALSE(script->AnimActive);
    // Script numbers count from 1 and the table from 0, so Sprites[2] is frame 3.
    EXPECT_TRUE(script->Sprite.Sprites[2].Exist);
    EXPECT_FALSE(script->Sprite.Sprites[0].Exist);
    script->ScreenDirty = false;
    Step();
    EXPECT_FALSE(script->ScreenDirty);
}

TEST_F(Animation, LoopStartsAgainUntilAnimend) {
    Start({"<<load a b c", "<<animstart 1 3 LOOP"});
    std::vector<QRgb> frames{Px(back, 50, 50)};
    for (int i = 0; i < 5; ++i) frames.push_back(Tick());
    // The first frame plus five ticks make two full rounds of three.
    EXPECT_EQ(frames, (std::vector<QRgb>{kRed, kGreen, kBlue, kRed, kGreen, kBlue}));
    // The click runs "t": its tick still advances once, then "animend" stops.
    script->WaitForClick = false;
    EXPECT_EQ(Tick(), kRed);
    EXPECT_FALSE(script->AnimActive);
    Step();
    EXPECT_EQ(Px(back, 50, 50), kRed);
}

TEST_F(Animation, SingleFrameEndsOnTheFirstTick) {
    Start({"<<load a b c", "<<animstart 2 2"});
    EXPECT_EQ(Px(back, 50, 50), kGreen);
    EXPECT_EQ(Tick(), kGreen);
    EXPECT_FALSE(script->AnimActive);
}

TEST_F(Animation, SpritesOutsideTheRangeKeepTheirVisibilityAndLieOnTop) {
    Start({"<<load a b 50 50 c", "<<draw 0 3", "<<animstart 1 2 loop"});
    EXPECT_EQ(Px(back, 10, 10), kRed);
    EXPECT_EQ(Px(back, 60, 60), kBlue);  // sprite 3, drawn after the frame
    EXPECT_EQ(Tick(), kGreen);
    EXPECT_EQ(Px(back, 60, 60), kBlue);
    EXPECT_TRUE(script->Sprite.Sprites[2].Exist);
}

TEST_F(Animation, MissingOrWrongFrameNumbersEndTheTick) {
    for (const char* line : {"<<animstart", "<<animstart 1", "<<animstart a 2", "<<scroll", "<<scroll 1 up",
                             "<<scroll x up 8", "<<scroll 1 up x"}) {
        Load({"**s", "<<load a", line, "++set f1 = 1"});
        // Step is called directly so that the exception can be caught here. Flag 1 staying 0 shows
        // that the line after the bad command did not run.
        script->NextTag = "s";
        EXPECT_THROW(Step(), EConvertError) << line;
        EXPECT_EQ(Flag(1), 0) << line;
        EXPECT_FALSE(script->Busy) << line;
    }
    // Huge ranges only visit the sprite table.
    Start({"<<load a b", "<<animstart -2147483647 2147483647"});
    EXPECT_TRUE(script->AnimActive);
    Step();
}

TEST_F(Animation, ScrollUpRunsFromTheBottomToTheTopOfThePicture) {
    WriteScrollPicture(640, 960);
    Start({"<<load tall", "<<scroll 1 up 8"});
    EXPECT_TRUE(script->ScrollActive);
    // Scrolling up starts at picture height minus screen height, 960 - 480 = 480. At 8 rows a tick
    // it reaches 0 after 60 ticks.
    EXPECT_EQ(script->Render.ScrollY, 480);
    EXPECT_EQ(Px(back, 10, 0), RowColour(480));
    EXPECT_EQ(Px(back, 10, 479), RowColour(959));
    EXPECT_FALSE(script->Sprite.Sprites[0].Exist);
    int ticks = 0;
    // The limit of 100 ends the loop even if the scroll never stops.
    while (script->ScrollActive && ticks < 100) {
        Tick();
        ++ticks;
        if (script->ScrollActive) {
            EXPECT_EQ(script->Render.ScrollY, 480 - 8 * ticks);
        }
    }
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(script->Render.ScrollY, 0);
    EXPECT_EQ(Px(back, 10, 1), RowColour(1));
    EXPECT_EQ(Px(back, 0, 0), kBlack);  // the key pixel
}

TEST_F(Animation, ScrollDownEndsAtTheScreenHeightWhateverThePicture) {
    struct Case {
        int height;
        QRgb row300;  // back buffer row 300 at the end
    };
    // At the final offset 480, screen row 300 shows picture row 780. The 960-row picture has that
    // row, while the 720-row one ends at 719 and leaves black.
    for (const Case c : {Case{960, RowColour(780)}, Case{720, kBlack}}) {
        WriteScrollPicture(640, c.height);
        Start({"<<load tall", "<<scroll 1 down 8"});
        EXPECT_EQ(script->Render.ScrollY, 0);
        EXPECT_EQ(Px(back, 10, 5), RowColour(5));
        std::vector<int> offsets;
        while (script->ScrollActive && offsets.size() < 100) {
            Tick();
            offsets.push_back(script->Render.ScrollY);
        }
        // This must stop the test on failure, since the next lines index entries 58 and 59. Entry
        // 58 is the offset after 59 ticks: 59 * 8 = 472.
        ASSERT_EQ(offsets.size(), 60u) << c.height;
        EXPECT_EQ(offsets[58], 472) << c.height;
        EXPECT_EQ(offsets[59], 480) << c.height;
        EXPECT_EQ(Px(back, 10, 300), c.row300) << c.height;
    }
}

TEST_F(Animation, ScrollWithAnotherWordKeepsDirectionAndStart) {
    WriteScrollPicture(800, 960);
    Start({"<<load tall", "<<scroll 1 up 8"});
    EXPECT_EQ(script->Render.ScrollX, 80);  // centred: (800 - 640) / 2
    EXPECT_EQ(Px(back, 0, 10), RowColour(490));
    Tick();
    Tick();
    Load({"**s", "<<scroll 1 left 20", ">>"});
    RunSection("s");
    EXPECT_EQ(script->Render.ScrollDir, 0);
    // Two ticks of 8 took the offset from 480 to 464. The second command keeps it there and
    // changes only the step, so the next tick gives 464 - 20 = 444.
    EXPECT_EQ(script->Render.ScrollY, 464);
    EXPECT_EQ(script->Render.ScrollStep, 20);
    Tick();
    EXPECT_EQ(script->Render.ScrollY, 444);
}

TEST_F(Animation, ScrollOfASlotWithoutACellShowsBlack) {
    // Starting from red shows that the black was really drawn and was not just left over.
    back = Solid(640, 480, kRed);
    Start({"<<load a", "<<scroll 5 down 8"});
    EXPECT_EQ(back, Solid(640, 480, kBlack));
}

TEST_F(Animation, AnAnimationHoldsTheScrollBack) {
    WriteScrollPicture(640, 960);
    // The animation loops so that it cannot end by itself and release the scroll early.
    Start({"<<load tall a b", "<<scroll 1 up 8", "<<animstart 2 3 loop"});
    const std::int32_t y = script->Render.ScrollY;
    Tick();
    EXPECT_EQ(script->Render.ScrollY, y);
    // The flag is cleared by hand because running section "t" would also execute "scrlend" and
    // stop the scroll under test.
    script->AnimActive = false;  // as "animend" leaves it
    Tick();
    EXPECT_EQ(script->Render.ScrollY, y - 8);
}
