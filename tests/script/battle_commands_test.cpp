// The battle commands' requests: "@@bwnd", "@@hpg", "@@target", "@@bmode",
// as the interpreter leaves them for the main window.

#include "engine/script/core/script_error.h"
#include "tests/script/script_fixture.h"

using namespace vr;

class BattleCommands : public vrtest::ScriptFixture {
protected:
    RequestState& R() { return script->Requests; }
    // Runs `lines` as one section of a freshly loaded script.
    void RunLines(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "**s");
        Load(lines);
        Run("s");
    }
};

TEST_F(BattleCommands, TimeWindowRequestAndSeconds) {
    struct Case {
        const char* line;
        std::int32_t request, value;
    };
    const Case cases[] = {
        {"@@bwnd 1 9", 1, 9},   {"@@bwnd 1", 1, -1},   // no seconds: the no-time picture, no count
        {"@@bwnd", 1, -1},      {"@@bwnd 1 x", 1, 3},  // seconds that are no number: 3
        {"@@bwnd 1,12", 1, 12}, {"@@bwnd 2", 2, -1},
        {"@@bwnd 3", 3, -1},    {"@@bwnd go 5", 1, 5},           // a request that is no number keeps 1
        {"@@bwnd 7 5", 7, 5},                                    // an unknown request is recorded as given
        {"@@bwnd 1 -4", 1, -4}, {"@@bwnd 1 99999999999", 1, 3},  // beyond 32 bits: not a number
    };
    for (const auto& c : cases) {
        RunLines({c.line});
        EXPECT_EQ(R().TimeWndRequest, c.request) << c.line;
        EXPECT_EQ(R().TimeWndValue, c.value) << c.line;
    }
}

TEST_F(BattleCommands, HPGaugeValueIsAValueText) {
    struct Case {
        const char* line;
        std::int32_t request, value;
    };
    const Case cases[] = {
        {"@@hpg 2 5", 2, 5},   {"@@hpg 1 2", 1, 2},         {"@@hpg 3", 3, -1},
        {"@@hpg", 1, -1},      {"@@hpg 2 F10", 2, 3},  // flag F10 holds 3
        {"@@hpg 2 f10", 2, 3}, {"@@hpg 2 cl_Red", 2, 0xFF}, {"@@hpg x 4", 1, 4},
        {"@@hpg 2 9", 2, 9},   {"@@hpg 2 -1", 2, -1},       {"@@hpg 2 $3", 2, 3},
    };
    for (const auto& c : cases) {
        WriteScript("scn", {"**s", "++set F10 = 3", c.line});
        ASSERT_TRUE(script->LoadScriptFile("scn"));
        script->InitScriptSystem(true);
        Run("s");
        EXPECT_EQ(R().HPGageRequest, c.request) << c.line;
        EXPECT_EQ(R().HPGageValue, c.value) << c.line;
    }
}

TEST_F(BattleCommands, HPGaugeValueThatDoesNotConvertEndsTheTick) {
    Load({"**s", "++set f1 = 1", "@@hpg 2 abc", "++set f2 = 1", "text"});
    EXPECT_THROW(Run("s"), EConvertError);
    EXPECT_EQ(Flag(1), 1);                     // what ran before the error stays
    EXPECT_EQ(Flag(2), 0);                     // the rest of the section does not run
    EXPECT_EQ(R().HPGageRequest, kNoRequest);  // no half-made request
    EXPECT_FALSE(script->Busy);
}

TEST_F(BattleCommands, TargetListStartsAnewOrGrows) {
    RunLines({"@@target 1 300 200"});
    EXPECT_EQ(R().TargetRequest, kTargetNewList);
    ASSERT_EQ(R().TargetCount, 1);
    EXPECT_EQ(R().TargetPos[0].x, 300);
    EXPECT_EQ(R().TargetPos[0].y, 200);

    // The list outlives the interpreter's reset; a request 2 adds to it.
    RunLines({"@@target 2 100,100"});
    EXPECT_EQ(R().TargetRequest, kTargetAdd);
    ASSERT_EQ(R().TargetCount, 2);
    EXPECT_EQ(R().TargetPos[0].x, 300);
    EXPECT_EQ(R().TargetPos[1].x, 100);
    EXPECT_EQ(R().TargetPos[1].y, 100);

    // Missing or non-numeric coordinates give 0; a request that is no
    // number keeps 1 and starts the list anew.
    RunLines({"@@target x 50"});
    EXPECT_EQ(R().TargetRequest, kTargetNewList);
    ASSERT_EQ(R().TargetCount, 1);
    EXPECT_EQ(R().TargetPos[0].x, 50);
    EXPECT_EQ(R().TargetPos[0].y, 0);
    RunLines({"@@target 2 a b", "@@target"});
    ASSERT_EQ(R().TargetCount, 1);
    EXPECT_EQ(R().TargetPos[0].x, 0);
    EXPECT_EQ(R().TargetPos[0].y, 0);
}

TEST_F(BattleCommands, ASixthTargetIsRefusedWithAWarning) {
    RunLines({"@@target 1 0 0", "@@target 2 10 10", "@@target 2 20 20", "@@target 2 30 30", "@@target 2 40 40",
              "@@target 2 50 50", "@@target 9 60 60"});
    EXPECT_EQ(R().TargetCount, kTargetSlots);
    EXPECT_EQ(R().TargetPos[4].x, 40);
    EXPECT_EQ(R().TargetRequest, 9);
    EXPECT_NE(Log().find("target list full"), std::string::npos);
    // A new list is still possible.
    RunLines({"@@target 1 5 6"});
    EXPECT_EQ(R().TargetCount, 1);
    EXPECT_EQ(R().TargetPos[0].x, 5);
}

TEST_F(BattleCommands, ResetClearsTheRequestsButKeepsTheValues) {
    RunLines({"@@bwnd 1 5", "@@hpg 2 4", "@@target 1 7 8", "@@bmode 1 2"});
    script->InitScriptSystem(false);
    EXPECT_EQ(R().TimeWndRequest, kNoRequest);
    EXPECT_EQ(R().HPGageRequest, kNoRequest);
    EXPECT_EQ(R().TargetRequest, kNoRequest);
    EXPECT_EQ(R().HPGageValue, 4);
    EXPECT_EQ(R().TargetCount, 1);
    EXPECT_EQ(R().TargetPos[0].y, 8);
}

TEST_F(BattleCommands, BattleModeIsAcceptedAndChangesNothing) {
    RunLines({"@@bmode", "@@bmode 1", "x"});
    EXPECT_EQ(script->MessageLines, (StringList{"s", "x"}));
    EXPECT_EQ(R().TimeWndRequest, kNoRequest);
    EXPECT_EQ(R().HPGageRequest, kNoRequest);
    EXPECT_EQ(R().TargetRequest, kNoRequest);
    EXPECT_EQ(Log().find("未実装"), std::string::npos);
}
