// "draw", "out", "clear", "flush" and "quake": what reaches the back buffer
// and the frames the test presenter records.

#include "engine/script/core/script_error.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::kBlack;
using vrtest::kBlue;
using vrtest::kGreen;
using vrtest::kGrey;
using vrtest::kMagenta;
using vrtest::kRed;
using vrtest::kWhite;
using vrtest::Px;
using vrtest::RenderFixture;
using vrtest::Solid;

// Sprites a (red), b (green) and c (blue): 100 x 100 with a one-pixel
// magenta key border; "small" is a 320 x 240 grey background, "full" a
// 640 x 480 one.
class ScreenCommands : public RenderFixture {
protected:
    // An override replaces the fixture's own SetUp, so that one has to be called by hand, and
    // before the images are written.
    void SetUp() override {
        RenderFixture::SetUp();
        WriteFramedSprites();
        // The small background leaves a margin around it on a 640 x 480 buffer, which shows where
        // it was placed; the full one covers the buffer.
        WriteImage("small.bmp", Solid(320, 240, kGrey));
        WriteImage("full.bmp", Solid(640, 480, kGrey));
    }

    // Sprite numbers count from 1, as in the script commands, while the table counts from 0. The
    // number is not checked, so 0 would read in front of the table.
    bool Shown(int n) const { return script->Sprite.Sprites[n - 1].Exist; }
    QPoint At(int n) const { return {script->Sprite.Sprites[n - 1].X, script->Sprite.Sprites[n - 1].Y}; }
};

// Reading backwards, a group is a sprite number with an optional y and then x in front of it. In
// "3 100 200 2" the 2 is the sprite, 200 its y and 100 its x; the 3 then starts a group without a
// position and stays where it was. In "1 2" the 1 is therefore the y of sprite 2, not a second
// sprite. With no sprite part at all every sprite is shown, but "7 bg" hides them all.
TEST_F(ScreenCommands, DrawReadsSpriteGroupsFromTheEnd) {
    struct Case {
        const char* line;
        bool shown[3];
        QPoint at[3];
    };
    // The set starts at (1, 1), (2, 2), (3, 3), all hidden.
    const Case cases[] = {
        {"<<draw 7 bg 3 100 200 2", {false, true, true}, {{1, 1}, {100, 200}, {3, 3}}},
        {"<<draw 7 bg 150 2", {false, true, false}, {{1, 1}, {0, 150}, {3, 3}}},
        {"<<draw 7 bg 1 2", {false, true, false}, {{1, 1}, {0, 1}, {3, 3}}},
        {"<<draw 0 bg 0 0 1 320 0 2", {true, true, false}, {{0, 0}, {320, 0}, {3, 3}}},
        {"<<draw", {true, true, true}, {{1, 1}, {2, 2}, {3, 3}}},
        {"<<draw 7", {true, true, true}, {{1, 1}, {2, 2}, {3, 3}}},
        {"<<draw bg", {true, true, true}, {{1, 1}, {2, 2}, {3, 3}}},
        {"<<draw 7 bg", {false, false, false}, {{1, 1}, {2, 2}, {3, 3}}},
        {"<<draw 7 bg 1", {true, false, false}, {{1, 1}, {2, 2}, {3, 3}}},
        {"<<draw 7 200 1 0 2", {false, true, false}, {{1, 1}, {1, 0}, {3, 3}}},  // sprite 200 is refused
        {"<<draw 7 1x 2", {false, true, false}, {{1, 1}, {2, 2}, {3, 3}}},       // "1x" is skipped as y
        {"<<draw 7 5 1", {true, false, false}, {{0, 5}, {2, 2}, {3, 3}}},
    };
    for (const auto& c : cases) {
        // Loading again before each case puts the three sprites back to their starting positions
        // and hides them, so no case depends on the one before.
        RunLines({"<<load 1 1 a 2 2 b 3 3 c", c.line});
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Shown(n), c.shown[n - 1]) << c.line << " sprite " << n;
            EXPECT_EQ(At(n), c.at[n - 1]) << c.line << " sprite " << n;
        }
        EXPECT_EQ(screen.Count(), 0u) << c.line;  // effect 0 and 7 show no frames
    }
}

TEST_F(ScreenCommands, DrawWithoutEffectComposesIntoTheBackBuffer) {
    // White occurs in neither the background nor the sprites, so a white pixel afterwards is one
    // the command did not touch.
    back = Solid(640, 480, kWhite);
    Load({"**s", "<<back small", "<<load a b c", "<<draw 0 bg 0 0 1 320 0 2"});
    // Lowered first so that the check after the run shows that "draw" itself raised it.
    script->ScreenDirty = false;
    RunSection("s");
    EXPECT_TRUE(script->ScreenDirty);
    EXPECT_EQ(screen.Count(), 0u);
    EXPECT_EQ(Px(back, 200, 200), kGrey);   // background centred at (160, 120)
    EXPECT_EQ(Px(back, 159, 200), kWhite);  // the back buffer around it stays
    EXPECT_EQ(Px(back, 1, 1), kRed);        // sprite 1 at (0, 0)
    EXPECT_EQ(Px(back, 0, 0), kWhite);      // its key border
    EXPECT_EQ(Px(back, 321, 1), kGreen);    // sprite 2 at (320, 0)
    // One pixel inside the top left corner of the centred background, where neither sprite
    // reaches.
    EXPECT_EQ(Px(back, 161, 121), kGrey);

    // Without "bg" the sprites go over what the back buffer holds.
    RunLines({"<<load 200 200 a 300 300 b", "<<draw 0 2"});
    EXPECT_EQ(Px(back, 301, 301), kGreen);
    EXPECT_EQ(Px(back, 201, 201), kGrey);  // sprite 1 is hidden now: not drawn
    EXPECT_EQ(Px(back, 1, 1), kRed);       // the old sprite stays until redrawn
}

TEST_F(ScreenCommands, DrawWithNamesLoadsANewSetAndShowsIt) {
    RunLines({"<<back full", "<<load c", "<<draw 0 bg a b"});
    ASSERT_FALSE(script->Sprite.Sprites[0].Empty);
    EXPECT_NE(std::string(script->Sprite.Sprites[0].Name).find("a"), std::string::npos);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    // The new set has two names, so the third slot must be free.
    EXPECT_TRUE(script->Sprite.Sprites[2].Empty);
    EXPECT_EQ(Px(back, 1, 1), kGreen);  // b, in the higher slot, lies on a
}

TEST_F(ScreenCommands, DrawBlendsFromTheOldPictureInElevenFrames) {
    back = Solid(640, 480, kWhite);
    RunLines({"<<back full", "<<load 10 10 a", "<<draw 1 bg 1"});
    ASSERT_EQ(screen.Count(), 11u);
    // Frame 0 is still the old picture and frame 10 the finished new one, which makes eleven
    // frames for ten steps.
    EXPECT_EQ(screen.FrameImage(0), Solid(640, 480, kWhite));
    // 255 + (100 - 255) * 5 / 10, truncated toward zero.
    EXPECT_EQ(Px(screen.FrameImage(5), 300, 300), qRgb(178, 178, 178));
    // Sprite a lies at (10, 10) with a key border of one pixel, so (11, 11) is its first red
    // pixel.
    EXPECT_EQ(Px(screen.Last(), 11, 11), kRed);
    EXPECT_EQ(Px(screen.Last(), 300, 300), kGrey);
    // After the last step the back buffer holds the same picture as the screen, so a later redraw
    // does not bring the old one back.
    EXPECT_EQ(back, screen.Last());
    EXPECT_TRUE(script->ScreenDirty);
}

TEST_F(ScreenCommands, EachEffectNumberHasItsTransition) {
    struct Case {
        const char* line;
        std::size_t frames;
        bool drawn;  // the back buffer shows the new picture
    };
    // The frame count alone does not separate the cases with 0 frames: effect 0 changes the back
    // buffer at once, while 5, 77 and "out 9" leave it as it was. That is what the last column
    // records.
    const Case cases[] = {
        {"<<draw 0 bg 1", 0, true},   {"<<draw 1 bg 1", 11, true},  {"<<draw 2 bg 1", 11, true},
        {"<<draw 3 bg 1", 240, true}, {"<<draw 4 bg 1", 320, true}, {"<<draw 5 bg 1", 0, false},
        {"<<draw 77 bg 1", 0, false}, {"<<out 2 1", 11, true},      {"<<out 9 bg", 0, false},
    };
    for (const auto& c : cases) {
        // Each case starts from white again, because the case before it may have left the grey
        // picture in the buffer.
        back = Solid(640, 480, kWhite);
        screen.Reset();
        // Only the last picture is compared, while a case can produce as many as 320 frames of 640
        // x 480.
        screen.KeepImages = 1;
        RunLines({"<<back full", "<<load 10 10 a", c.line});
        EXPECT_EQ(screen.Count(), c.frames) << c.line;
        if (c.frames > 0) {
            EXPECT_EQ(screen.Last(), back) << c.line;
        }
        // This point lies outside sprite a, which covers 10 to 109 in both directions, so it shows
        // the background whether the sprite is visible or not.
        EXPECT_EQ(Px(back, 300, 300), c.drawn ? kGrey : kWhite) << c.line;
    }
    // An effect above 4 still changes which sprites are shown.
    RunLines({"<<load a b", "<<draw 5 bg 1"});
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(ScreenCommands, SkipModeTurnsEveryEffectIntoAnImmediateChange) {
    back = Solid(640, 480, kWhite);
    Load({"**s", "<<back small", "<<load 200 200 a", "<<draw 2 bg 1"});
    // Set after each of the three Load calls and before the run, so that the test does not depend
    // on the flag surviving a new script.
    script->Render.SkipMode = true;
    RunSection("s");
    EXPECT_EQ(screen.Count(), 0u);
    // The background covers x 160 to 479 and y 120 to 359, so this point would not be grey if it
    // had been drawn at (0, 0).
    EXPECT_EQ(Px(back, 170, 130), kGrey);  // centred, as with effect 0
    EXPECT_EQ(Px(back, 201, 201), kRed);

    Load({"**s", "<<out 1 bg white"});
    script->Render.SkipMode = true;
    RunSection("s");
    EXPECT_EQ(screen.Count(), 0u);
    EXPECT_EQ(Px(back, 5, 5), kWhite);

    Load({"**s", "<<clear"});
    script->Render.SkipMode = true;
    script->SetScreenRect(Rect{0, 0, 640, 480});
    // The canvas starts white, so the black frame has to come from the command. Unlike "draw" and
    // "out", "clear" still shows one frame in skip mode.
    screen.Canvas().fill(kWhite);
    RunSection("s");
    ASSERT_EQ(screen.Count(), 1u);
    EXPECT_EQ(screen.Last(), Solid(640, 480, kBlack));
}

TEST_F(ScreenCommands, OutHidesSpritesOrFillsTheBackground) {
    struct Case {
        const char* line;
        bool shown[3];
        QRgb background;  // BgBitmap afterwards
    };
    // Without "bg" the arguments say which sprites to hide, and with no arguments all of them are
    // hidden. With "bg" the sprites stay and the background is filled: white for "white" in any
    // case, black for any other word or none. In "200 2" both tokens become names that no sprite
    // has, so nothing is hidden, not even sprite 2.
    const Case cases[] = {
        {"<<out 0 bg white", {true, true, true}, kWhite}, {"<<out 0 bg WHITE", {true, true, true}, kWhite},
        {"<<out 0 bg black", {true, true, true}, kBlack}, {"<<out 0 bg pink", {true, true, true}, kBlack},
        {"<<out 0 bg", {true, true, true}, kBlack},       {"<<out 0 2 3", {true, false, false}, kGrey},
        {"<<out 0 2 b 3", {true, false, true}, kGrey},  // from "b" on, "2", "b" and "3" are names
        {"<<out 0 200 2", {true, true, true}, kGrey},   // not a sprite number: names
        {"<<out 0", {false, false, false}, kGrey},        {"<<out", {false, false, false}, kGrey},
        {"<<out 0 a C", {false, true, false}, kGrey},
    };
    for (const auto& c : cases) {
        // The "draw" makes all three sprites visible first, so a hidden sprite afterwards is the
        // work of "out".
        Load({"**s", "<<back small", "<<load 0 100 a 100 100 b 200 100 c", "<<draw bg", c.line});
        RunSection("s");
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Shown(n), c.shown[n - 1]) << c.line << " sprite " << n;
        EXPECT_EQ(Px(script->Render.BgBitmap, 10, 10), c.background) << c.line;
        // The fill keeps the size of the loaded picture and does not enlarge it to the screen.
        EXPECT_EQ(script->Render.BgBitmap.size(), QSize(320, 240)) << c.line;
        // Effect 0 draws the background at (0, 0), not centred, then the sprites.
        EXPECT_EQ(Px(back, 0, 0), c.background) << c.line;
        // (101, 101) is the first green pixel of sprite b at (100, 100). It also lies inside the
        // 320 x 240 background, so hiding b must uncover the background colour there.
        EXPECT_EQ(Px(back, 101, 101), c.shown[1] ? kGreen : c.background) << c.line;
    }
}

TEST_F(ScreenCommands, ClearFadesAtItsSpeedAndEndsTheScene) {
    struct Case {
        const char* line;
        std::size_t frames;
    };
    // The number is the step of the fade: 256 / 8 gives 32 frames and 256 / 1 gives 256. The
    // values 0, 9 and "x" are not accepted and fall back to the 85 frames of the plain command.
    const Case cases[] = {{"<<clear", 85},   {"<<clear 8", 32},  {"<<clear 9", 85},
                          {"<<clear 0", 85}, {"<<clear 1", 256}, {"<<clear x", 85}};
    // A small buffer keeps the long fades cheap; the slowest case shows 256 frames.
    back = Solid(64, 48, kWhite);
    for (const auto& c : cases) {
        screen.Reset();
        screen.KeepImages = 1;
        Load({"**s", "<<back full", "<<load a", "<<draw 0 bg", c.line});
        // The previous case ended in black, so without this fill the final check could pass on
        // what was left over.
        back.fill(kWhite);
        script->ScreenDirty = false;
        RunSection("s");
        EXPECT_EQ(screen.Count(), c.frames) << c.line;
        EXPECT_TRUE(script->ScreenDirty) << c.line;
        // The command ends the scene as well as the picture: the slots are freed, the image list
        // is emptied and the background turns black.
        EXPECT_TRUE(script->Sprite.Sprites[0].Empty) << c.line;
        EXPECT_EQ(script->Sprite.ImageList.Count(), 0) << c.line;
        EXPECT_EQ(back, Solid(64, 48, kBlack)) << c.line;
        EXPECT_EQ(script->Render.BgBitmap, Solid(640, 480, kBlack)) << c.line;
    }
}

TEST_F(ScreenCommands, FlushShowsWhiteForItsTenthsThenThePicture) {
    back = Solid(640, 480, kRed);
    struct Case {
        const char* line;
        std::uint32_t white;  // milliseconds between the two frames
    };
    // The argument counts tenths of a second, so 5 gives 500 ms. With no argument or a negative
    // one the white frame still stays for 16 ms.
    for (const Case c : {Case{"<<flush 5", 500}, Case{"<<flush", 16}, Case{"<<flush -3", 16}}) {
        screen.Reset();
        Load({"**s", c.line});
        script->ScreenDirty = false;
        RunSection("s");
        ASSERT_EQ(screen.Count(), 2u) << c.line;
        EXPECT_EQ(screen.FrameImage(0), Solid(640, 480, kWhite)) << c.line;
        // The second frame equals the back buffer, which is still red: the white goes to the
        // screen only and never into the buffer.
        EXPECT_EQ(screen.FrameImage(1), back) << c.line;
        EXPECT_EQ(screen.Frames[1].Time - screen.Frames[0].Time, c.white) << c.line;
        // The command has already shown the finished picture, so it must not ask for another
        // redraw.
        EXPECT_FALSE(script->ScreenDirty) << c.line;
    }
    Load({"**s", "<<flush x"});
    script->NextTag = "s";
    // A word is not replaced by the default here, as it is in "clear x"; the conversion error ends
    // the tick.
    EXPECT_THROW(Step(), EConvertError);
}

TEST_F(ScreenCommands, QuakeShakesTenFramesAlongItsAxesThenShowsThePicture) {
    back = Solid(640, 480, kWhite);
    struct Case {
        const char* line;
        bool horizontal, vertical;
    };
    // 1 shakes up and down, 2 from side to side, and no argument or 3 does both.
    for (const Case c : {Case{"<<quake 1", false, true}, Case{"<<quake 2", true, false}, Case{"<<quake", true, true},
                         Case{"<<quake 3", true, true}}) {
        screen.Reset();
        Load({"**s", c.line});
        script->ScreenDirty = false;
        RunSection("s");
        // Ten shaken frames and a last one that shows the picture at rest.
        ASSERT_EQ(screen.Count(), 11u) << c.line;
        EXPECT_EQ(screen.Last(), back) << c.line;
        EXPECT_FALSE(script->ScreenDirty) << c.line;
        int shaken = 0;
        for (int i = 0; i < 10; ++i) {
            const QImage& frame = screen.FrameImage(static_cast<std::size_t>(i));
            // The picture is all white, so black at an edge is the strip that a shift has
            // uncovered: black on the left means that the picture moved right. Each probe sits in
            // the middle of its edge, so a shift along the other axis does not blacken it.
            const bool left = Px(frame, 0, 240) == kBlack, right = Px(frame, 639, 240) == kBlack;
            const bool top = Px(frame, 320, 0) == kBlack, bottom = Px(frame, 320, 479) == kBlack;
            if (!c.horizontal) {
                EXPECT_FALSE(left || right) << c.line << " frame " << i;
            }
            if (!c.vertical) {
                EXPECT_FALSE(top || bottom) << c.line << " frame " << i;
            }
            // The direction changes with each frame. An offset can be 0, so the checks below
            // forbid the wrong edge for a frame and do not demand the right one.
            const bool even = i % 2 == 0;
            const std::string line = c.line;
            if (line == "<<quake 2") {
                EXPECT_FALSE(left && even) << "frame " << i;  // even frames shift left
                EXPECT_FALSE(right && !even) << "frame " << i;
            }
            if (line == "<<quake 1") {
                EXPECT_FALSE(top && even) << "frame " << i;  // even frames shift up
                EXPECT_FALSE(bottom && !even) << "frame " << i;
            }
            // With both axes the sideways order is the reverse of "quake 2": here the even frames
            // move right, there they move left.
            if (line == "<<quake") {
                EXPECT_FALSE(right && even) << "frame " << i;  // even: right and up
                EXPECT_FALSE(top && even) << "frame " << i;
                EXPECT_FALSE(left && !even) << "frame " << i;
                EXPECT_FALSE(bottom && !even) << "frame " << i;
            }
            if (left || right || top || bottom) ++shaken;
        }
        // Two draws in a row never give the same offset, so at most every
        // other one can be 0.
        EXPECT_GE(shaken, 5) << c.line;
    }
}

TEST_F(ScreenCommands, NullCanvasAndBackBufferChangeOnlyTheScene) {
    // The line-up covers the commands that draw or show frames, once with a transition for "draw"
    // and once for "out".
    Load({"**s", "<<back small", "<<load a", "<<draw 1 bg 1", "<<out 3 bg white", "<<flush", "<<quake", "<<clear 8"});
    script->NextTag = "s";
    EXPECT_EQ(script->ScriptLoop(nullptr, nullptr), 1);
    // "clear" is the last line, so a free slot shows that the run came through all the commands
    // before it. The background was filled with white by "out", so its black also comes from
    // "clear".
    EXPECT_TRUE(script->Sprite.Sprites[0].Empty);
    EXPECT_EQ(Px(script->Render.BgBitmap, 0, 0), kBlack);
}
