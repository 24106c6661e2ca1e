// Rectangle click points: the chain "##qset" builds, arming and disarming,
// and the main window's press and move while the points are armed.

#include "tests/script/script_fixture.h"

#include <climits>

using namespace vr;

class ClickPoints : public vrtest::ScriptFixture {
protected:
    const std::vector<tagCLICKPOINTDATA>& Chain() const { return script->ClickPoints.ClickPointChain; }
    bool Armed() const { return script->ClickPoints.ClickSensitive; }
    // Gives the name found under the point, or "-" when no area is hit. "unchanged" would come
    // back if a hit were reported without the name being written.
    std::string Hover(int x, int y) {
        std::string name = "unchanged";
        return script->CheckMouseMoveClickPoint(x, y, name) ? name : "-";
    }
};

TEST_F(ClickPoints, QsetReadsFourNumbersAndTwoNames) {
    const std::string tag70(70, 't');
    struct Case {
        std::string line;
        std::size_t nodes;
        ClickArea area;
        std::string tag, name;
    };
    // All four numbers are needed, the two names are not. With three numbers no node is added, so
    // "##qstart" finds nothing to arm.
    const Case cases[] = {
        {"##qset 10 20 30 40 north North", 1, {10, 20, 30, 40}, "north", "North"},
        {"##qset 10,20,30,40", 1, {10, 20, 30, 40}, "", ""},
        {"##qset 1 2 3 4 only", 1, {1, 2, 3, 4}, "only", ""},
        {"##qset 1 2 3", 0, {}, "", ""},
        {"##qset", 0, {}, "", ""},
        // Non-numbers count as 0; the conversion stops at the first non-digit.
        {"##qset x -5 12px +7 t n", 1, {0, -5, 12, 7}, "t", "n"},
        // Beyond 32 bits the number is held at the nearest end.
        {"##qset 99999999999 -99999999999 1 1", 1, {INT_MAX, INT_MIN, 1, 1}, "", ""},
        {"##qset 0 0 1 1 " + tag70 + " " + tag70, 1, {0, 0, 1, 1}, tag70.substr(0, 64), tag70.substr(0, 64)},
    };
    // A case must not inherit the chain of the one before, or its size would come out as 2 instead
    // of 1.
    for (const auto& c : cases) {
        Load({"**s", c.line, "##qstart"});
        Run("s");
        ASSERT_EQ(Chain().size(), c.nodes) << c.line;
        // Mode 2 means that rectangles are defined, 0 that there are none; it is separate from
        // being armed.
        EXPECT_EQ(script->ClickPoints.ClickPointMode, c.nodes ? 2 : 0) << c.line;
        EXPECT_EQ(Armed(), c.nodes > 0) << c.line;
        // A section without any text line leaves the message empty, without even the section's
        // name in it.
        EXPECT_TRUE(script->MessageLines.empty()) << c.line;
        // With no node there is no Chain()[0] to read.
        if (!c.nodes) continue;
        const tagCLICKPOINTDATA& node = Chain()[0];
        EXPECT_EQ(node.Area.left, c.area.left) << c.line;
        EXPECT_EQ(node.Area.top, c.area.top) << c.line;
        EXPECT_EQ(node.Area.right, c.area.right) << c.line;
        EXPECT_EQ(node.Area.bottom, c.area.bottom) << c.line;
        EXPECT_EQ(std::string(node.JumpTag), c.tag) << c.line;
        EXPECT_EQ(std::string(node.PointName), c.name) << c.line;
    }
    EXPECT_TRUE(Logged("セット　クリックポイントデータ"));
}

TEST_F(ClickPoints, ADoubleByteNameIsNotCutInsideACharacter) {
    // 63 ASCII bytes, then a two-byte character that would end at byte 65.
    const std::string name = std::string(63, 'a') + "\x82\xA0";
    Load({"**s", "##qset 0 0 9 9 t " + name});
    Run("s");
    ASSERT_EQ(Chain().size(), 1u);
    // A plain cut at 64 bytes would leave the lead byte 0x82 on its own. The whole character is
    // dropped instead, leaving 63 bytes.
    EXPECT_EQ(std::string(Chain()[0].PointName), std::string(63, 'a'));
}

// Three areas, the second overlapping the first and the third empty.
class ThreePoints : public ClickPoints {
protected:
    // Each area has a section that writes its own number to f1, so a test can tell from f1 which
    // area a press took. The points are armed when a test body begins.
    void SetUp() override {
        ClickPoints::SetUp();
        Load({"**map", "##qset 0 0 100 100 north North", "##qset 50 50 200 200 south South",
              "##qset 300 300 300 400 never Never", "##qstart", "**north", "++set f1 = 1", "**south", "++set f1 = 2",
              "**never", "++set f1 = 3"});
        Run("map");
    }
};

TEST_F(ThreePoints, HoverShowsTheFirstAreaUnderTheMouse) {
    struct Case {
        int x, y;
        std::string name;
    };
    // An area holds left <= x < right and top <= y < bottom. So 100,100 misses the first area and
    // falls to the second, and the third, whose left and right are both 300, can hold no x at all.
    const Case cases[] = {
        {0, 0, "North"},     {99, 99, "North"},  {75, 75, "North"},  // the overlap: the earlier area
        {100, 100, "South"}, {199, 50, "South"}, {200, 200, "-"},    // right and bottom lie outside
        {-1, 0, "-"},        {300, 350, "-"},    {INT_MAX, INT_MIN, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hover(c.x, c.y), c.name) << c.x << "," << c.y;
}

TEST_F(ThreePoints, APressOnAnAreaDisarmsAndRunsItsSection) {
    struct Case {
        int x, y;
        int flag;
    };
    // 75,75 lies in the first two areas and must run the earlier one's section; 150,150 lies only
    // in the second.
    const Case cases[] = {{75, 75, 1}, {150, 150, 2}};
    for (const auto& c : cases) {
        // Set up again by hand for each case, because a press disarms the points and the section
        // it runs changes f1, while the checks below expect armed points and f1 at 0.
        SetUp();
        ASSERT_TRUE(Armed());
        EXPECT_EQ(Tick(), 1);
        EXPECT_EQ(Flag(1), 0) << "the tick stands still while points are armed";

        // The press disarms at once but only names the section; the section's lines run in the
        // next tick.
        script->CheckMouseDownClickPoint(c.x, c.y);
        EXPECT_FALSE(Armed());
        EXPECT_EQ(script->ClickPoints.ClickPointMode, 2);  // still defined
        Tick();
        EXPECT_EQ(Flag(1), c.flag) << c.x;
        TearDown();
    }
}

TEST_F(ThreePoints, APressOutsideEveryAreaKeepsThemArmed) {
    const std::string before = script->NextTag;
    // x = 250 lies right of the second area, which ends at 200, and left of the third, which
    // starts at 300.
    script->CheckMouseDownClickPoint(250, 10);
    script->CheckMouseDownClickPoint(300, 350);  // inside the empty area's span
    EXPECT_TRUE(Armed());
    // A miss changes neither the armed state nor the tag due next, so the tick below goes on
    // waiting and runs no section.
    EXPECT_EQ(script->NextTag, before);
    Tick();
    EXPECT_EQ(Flag(1), 0);
}

TEST_F(ThreePoints, QstartArmsTheSameAreasAgainAfterAHit) {
    script->CheckMouseDownClickPoint(10, 10);
    // A hit disarms but keeps the chain, so the same three areas can be armed again without new
    // "##qset" lines.
    script->StartSensitiveClickPoint();
    EXPECT_TRUE(Armed());
    EXPECT_EQ(Chain().size(), 3u);
    EXPECT_EQ(Hover(150, 150), "South");
}

TEST_F(ThreePoints, QendFreesTheChainAndANewQsetStartsAFreshOne) {
    Load({"**b", "##qend", "**a", "##qend", "##qset 5 5 6 6 x"});
    Run("b");
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 0);
    EXPECT_FALSE(Armed());
    // Arming with an empty chain has no effect.
    script->StartSensitiveClickPoint();
    EXPECT_FALSE(Armed());

    // Section a first runs "##qend" on a chain that is already empty, which must do no harm, and
    // then builds a new chain of one node.
    Run("a");
    ASSERT_EQ(Chain().size(), 1u);
    EXPECT_STREQ(Chain()[0].JumpTag, "x");
}

TEST_F(ThreePoints, TheInterpretersResetForgetsThePoints) {
    script->InitScriptSystem(false);
    EXPECT_FALSE(Armed());
    EXPECT_TRUE(Chain().empty());
    // 10,10 was inside "North" until the reset.
    EXPECT_EQ(Hover(10, 10), "-");
}

TEST_F(ClickPoints, WithoutPointsPressAndMoveDoNothing) {
    // "##qstart" with nothing to arm must not hold the script up: the message gets the section's
    // name and "x".
    Load({"**s", "##qstart", "x"});
    Run("s");
    EXPECT_FALSE(Armed());
    EXPECT_EQ(script->MessageLines.size(), 2u);  // the script ran on
    script->CheckMouseDownClickPoint(0, 0);
    EXPECT_EQ(Hover(0, 0), "-");
    EXPECT_EQ(Flag(0), 0);
}

TEST_F(ClickPoints, AnAreaWithoutATagDisarmsAndRunsNoOtherSection) {
    Load({"**s", "##qset 0 0 10 10", "##qstart", "++set f1 = f1 + 1"});
    Run("s");
    // Lines after "##qstart" still run in the same pass, so f1 is already 1 while the points are
    // armed.
    EXPECT_EQ(Flag(1), 1);
    // A marker value: the press on an area with an empty tag must disarm without overwriting the
    // tag that is due.
    script->NextTag = "after";
    script->CheckMouseDownClickPoint(5, 5);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(script->NextTag, "after");
}

TEST_F(ClickPoints, ThousandsOfAreasKeepTheirOrder) {
    std::vector<std::string> lines{"**s"};
    for (int i = 0; i < 5000; ++i) {
        // Area i covers the columns i and i + 1, since its right edge i + 2 lies outside, so each
        // area shares one column with the next and the result depends on the chain's order.
        lines.push_back("##qset " + std::to_string(i) + " 0 " + std::to_string(i + 2) + " 10 t" + std::to_string(i) +
                        " n" + std::to_string(i));
    }
    lines.push_back("##qstart");
    Load(lines);
    Run("s");
    ASSERT_EQ(Chain().size(), 5000u);
    EXPECT_EQ(Hover(4000, 5), "n3999");  // areas 3999 and 4000 both hold x = 4000
    // The last area, 4999, ends with column 5000.
    EXPECT_EQ(Hover(5001, 5), "-");
    // Column 4999 belongs to areas 4998 and 4999, and the press must agree with the hover in
    // taking the earlier one.
    script->CheckMouseDownClickPoint(4999, 9);
    EXPECT_EQ(script->NextTag, "t4998");
}

TEST_F(ClickPoints, QimgWithoutThePictureSideIsOnlyLogged) {
    Load({"**s", "##qimg map", "##qstart"});
    Run("s");
    // "##qimg" is logged as not implemented and defines no points, so the "##qstart" after it has
    // nothing to arm.
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 0);
    EXPECT_FALSE(Armed());
    EXPECT_TRUE(Logged("未実装のコマンド：##qimg map"));
}
