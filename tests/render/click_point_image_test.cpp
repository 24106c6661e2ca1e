// The colour-keyed click image: "##qimg" on real image files, the colour of
// a press into F0, and how the image and the rectangles take turns.

#include "engine/script/core/script_error.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::RenderFixture;
using vrtest::Solid;

// Each test writes a two-coloured map, runs script sections that load it, and presses at chosen
// points. ClickPointMode tells what is in force: 0 nothing, 1 the image, 2 the rectangles.
class ClickPointImage : public RenderFixture {
protected:
    // 20 x 10: the left half pure red, the right half pure blue, smaller
    // than the screen.
    void WriteMap(const std::string& name) {
        QImage map = Solid(20, 10, vrtest::kRed);
        for (int y = 0; y < 10; ++y) {
            for (int x = 10; x < 20; ++x) map.setPixel(x, y, vrtest::kBlue);
        }
        WriteImage(name, map);
    }
    std::int32_t Press(int x, int y) {
        // A press disarms the click points, so each call arms them again to make presses
        // independent of each other.
        script->ClickPoints.ClickSensitive = true;
        script->CheckMouseDownClickPoint(x, y);
        // The press leaves its colour in F0, or -1 when it misses the picture.
        return Flag(0);
    }
};

TEST_F(ClickPointImage, APressStoresTheColourUnderItInF0) {
    for (const char* file : {"map.png", "map.bmp"}) {
        WriteMap(file);
        Load({"**s", std::string("##qimg ") + file, "##qstart", ">>", "**next", "x"});
        RunSection("s");
        ASSERT_EQ(script->ClickPoints.ClickPointMode, 1) << file;
        ASSERT_TRUE(script->ClickPoints.ClickSensitive) << file;
        EXPECT_TRUE(script->MessageLines.empty()) << "the section still shows no text while armed";

        struct Case {
            int x, y;
            std::int32_t f0;
        };
        const Case cases[] = {
            {0, 0, script->GetFlagValue("cl_Red")},
            {9, 9, 255},
            {10, 0, script->GetFlagValue("cl_Blue")},
            {19, 9, 0xFF0000},
            {20, 0, -1},
            {0, 10, -1},  // beyond the picture
            {-1, 5, -1},
            {639, 479, -1},
        };
        for (const auto& c : cases) EXPECT_EQ(Press(c.x, c.y), c.f0) << file << " " << c.x << "," << c.y;
        EXPECT_TRUE(Logged("クリックポイントイメージカラー = 255"));
    }
}

TEST_F(ClickPointImage, APressDisarmsAndTheScriptBranchesOnTheColour) {
    WriteMap("map.bmp");
    Load({"**s", "##qimg map", "##qstart", ">>nowait", "**pick", "++if F0 == cl_Red", "++set f1 = 1", "++endif",
          "++if F0 != cl_Red", "##qstart", "++endif"});
    RunSection("s");
    Step();
    EXPECT_EQ(Flag(1), 0) << "the tick stands still while the image is armed";
    // This point is in the blue half, so F0 differs from cl_Red: "pick" skips the set of f1 and
    // arms the image again through its second branch.
    Press(15, 5);
    EXPECT_FALSE(script->ClickPoints.ClickSensitive);
    Step();
    EXPECT_TRUE(script->ClickPoints.ClickSensitive) << "blue: the script armed the image again";
    EXPECT_EQ(Flag(1), 0);
}

TEST_F(ClickPointImage, AMissingPictureLeavesAnEmptyImage) {
    // A name without a file is no error: the image is armed all the same and every press on it
    // counts as a miss.
    Load({"**s", "##qimg nothing", "##qstart"});
    RunSection("s");
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 1);
    EXPECT_TRUE(script->ClickPoints.ClickSensitive);
    EXPECT_EQ(Press(0, 0), -1);
}

TEST_F(ClickPointImage, ADamagedPictureEndsTheCommandWithAnError) {
    // The file exists and starts like a PNG but cannot be decoded. Unlike a missing file this
    // raises an error, though image mode is already on by then.
    dir.Write("gr/bad.png", "\x89PNG\r\n\x1a\n not really");
    Load({"**s", "##qimg bad.png", "##qstart"});
    EXPECT_THROW(RunSection("s"), ScriptError);
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 1);
    EXPECT_EQ(Press(0, 0), -1);
}

TEST_F(ClickPointImage, TheKindDefinedLastIsInForceAndQendFreesBoth) {
    WriteMap("map.bmp");
    // "a" defines the image and then a rectangle, "b" the image again, and "c" drops both. The
    // rectangle from "a" outlives the switch in "b".
    Load({"**a", "##qimg map", "##qset 0 0 5 5 t Name", "**b", "##qimg map", "**c", "##qend"});
    RunSection("a");
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 2);
    std::string name;
    EXPECT_TRUE(script->CheckMouseMoveClickPoint(1, 1, name));
    EXPECT_EQ(name, "Name");

    RunSection("b");
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 1);
    EXPECT_FALSE(script->CheckMouseMoveClickPoint(1, 1, name)) << "no names in image mode";
    EXPECT_EQ(script->ClickPoints.ClickPointChain.size(), 1u) << "the rectangles are kept";
    // The point lies in the rectangle as well, but image mode reads the red of the map.
    EXPECT_EQ(Press(1, 1), 255);

    RunSection("c");
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 0);
    EXPECT_TRUE(script->ClickPoints.ClickPointChain.empty());
    EXPECT_TRUE(script->ClickPointImage.isNull());
}
