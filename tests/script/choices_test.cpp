/*
 * Exercises the script's choice commands from the script line to the jump they cause. A test loads
 * a short script, runs a section, and then reads the choice state, the target list and the tag due
 * next. A pending choice ends either by a pick, counted over the visible choices, or by the clock
 * passing the deadline; both set NextTag, which the next tick runs. Loops over tables reuse one
 * fixture, so a case starts from whatever Load and Run leave of the case before.
 */
#include "engine/script/core/script_error.h"
#include "tests/script/script_fixture.h"

using namespace vr;
using vrtest::ScriptFixture;

using StringVec = std::vector<std::string>;

class Choices : public ScriptFixture {
protected:
    ChoiceState& State() { return script->Choices; }
};

TEST_F(Choices, HiddenChoicesAreLeftOutOfCaptionsAndTargets) {
    Load({"**s", "<<show_sel f1", "<<show_sel f2", "<<select Go Stay", ">>go", ">>stay", "**go", "++set f9 = 1",
          "**stay", "++set f9 = 2"});
    // The flags must be set before Run, because show_sel evaluates f1 and f2 while the section
    // runs. Position 0 gets 0 and is hidden, which drops both the caption "Go" and the target
    // "go"; position 1 gets 1 and stays.
    Flag(1) = 0;
    Flag(2) = 1;
    Run("s");
    EXPECT_EQ(State().SelectMode, 1);
    EXPECT_EQ(State().SelectList, StringVec{"Stay"});
    EXPECT_EQ(script->TargetList, StringVec{"stay"});
    EXPECT_TRUE(Logged("選択肢表示"));
    // The tick waits while the choice is pending.
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(9), 0);

    // The index counts visible choices only: 0 means "stay" here, although that is the second
    // choice in the script.
    EXPECT_TRUE(script->PickChoice(0));
    EXPECT_EQ(State().SelectMode, 0);
    EXPECT_EQ(script->NextTag, "stay");
    // Taking a choice puts the hidden position back to 1 and the count to 0, so the next choice
    // does not inherit the hiding.
    EXPECT_EQ(State().SelectShowList[0], 1);
    EXPECT_EQ(State().SelectShowCount, 0);
    EXPECT_TRUE(Logged("選択肢選択(ジャンプ先タグ名) stay"));
    Tick();
    EXPECT_EQ(Flag(9), 2);
}

TEST_F(Choices, NoVisibleChoiceMeansNoChoice) {
    // The bare line has no captions, while in "A B" both captions are hidden; either way the
    // section must end as plain text that waits for a click.
    for (const char* line : {"<<select", "<<select A B"}) {
        Load({"**s", "<<show_sel 0", "<<show_sel 0", line, "text", ">>"});
        Run("s");
        EXPECT_EQ(State().SelectMode, 0) << line;
        EXPECT_TRUE(State().SelectList.empty()) << line;
        EXPECT_EQ(script->MessageLines, (StringVec{"s", "text"})) << line;
        EXPECT_TRUE(script->WaitForClick) << line;
    }
}

TEST_F(Choices, AtMostTenChoiceTokensAreRead) {
    struct Case {
        const char* line;
        std::int32_t mode;
        std::size_t offered;
    };
    // The limit of ten counts tokens, not captions. In "Left Top a b ... j" the two position words
    // use up two of the ten, so a to h remain and 8 are offered; the time and default of select_t
    // cost two in the same way.
    const Case cases[] = {
        {"<<select a b c d e f g h i j k", 1, 10},
        {"<<sys_sel a b c d e f g h i j k", 3, 10},
        {"<<sys_sel Left Top a b c d e f g h i j", 3, 8},
        {"<<select_t 5 1 a b c d e f g h i j", 2, 8},
    };
    for (const auto& c : cases) {
        Load({"**s", c.line});
        Run("s");
        EXPECT_EQ(State().SelectMode, c.mode) << c.line;
        EXPECT_EQ(State().SelectList.size(), c.offered) << c.line;
    }
}

TEST_F(Choices, ChoiceWindowPosition) {
    struct Case {
        const char* line;
        // In x, 1000 stands for left and 1001 for right; in y, 1002 stands for top and 1003 for
        // bottom. 999 is the value for Center and for a position that is not given.
        std::int32_t x, y;
        StringVec offered;
    };
    // Position words match in either case and "$20" is hexadecimal 32. In "100 Yes No" the first
    // token sets x, but "Yes" is no position, so y stays 999 and "Yes" remains a caption.
    const Case cases[] = {
        {"<<sys_sel Yes No", 999, 999, {"Yes", "No"}},
        {"<<sys_sel Left Top A B", 1000, 1002, {"A", "B"}},
        {"<<sys_sel right BOTTOM Yes No", 1001, 1003, {"Yes", "No"}},
        {"<<sys_sel Center Center A", 999, 999, {"A"}},
        {"<<sys_sel 100 Yes No", 100, 999, {"Yes", "No"}},
        {"<<sys_sel 100 $20 A", 100, 32, {"A"}},
        {"<<sys_sel Yes 200 A", 999, 200, {"200", "A"}},
        {"<<sys_sel Only", 999, 999, {"Only"}},  // fewer than two tokens
        {"<<sys_sel Left", 1000, 999, {}},
    };
    for (const auto& c : cases) {
        Load({"**s", c.line});
        Run("s");
        EXPECT_EQ(State().SelectPosX, c.x) << c.line;
        EXPECT_EQ(State().SelectPosY, c.y) << c.line;
        EXPECT_EQ(State().SelectList, c.offered) << c.line;
        // "Left" alone is used up as a position and leaves no caption, so no choice is opened.
        EXPECT_EQ(State().SelectMode, c.offered.empty() ? 0 : 3) << c.line;
    }
}

TEST_F(Choices, TimedChoiceDefaults) {
    struct Case {
        const char* line;
        std::uint32_t seconds;
        // Counted from zero, while the script counts from one: 2 is stored as 1. A name in place
        // of the number gives -1 and is kept as the time-out tag.
        std::int32_t selectDefault;
        const char* timeoutTag;
        StringVec offered;
        const char* taken;  // section taken at the time-out
    };
    // The upper clamp comes late: 9 is stored as 8 and only brought down to the last target at the
    // time-out. The lower one is applied on reading, and the smallest 32-bit value must end at 0
    // instead of wrapping when 1 is taken off.
    const Case cases[] = {
        {"<<select_t 3 9 A B", 3, 8, "", {"A", "B"}, "tb"},  // clamped to the last target
        {"<<select_t 3 0 A B", 3, 0, "", {"A", "B"}, "ta"},  // raised to the first
        {"<<select_t 3 -2147483648 A B", 3, 0, "", {"A", "B"}, "ta"},
        {"<<select_t 10 2 Yes No", 10, 1, "", {"Yes", "No"}, "tb"},
        {"<<select_t 10 timeout Yes No", 10, -1, "timeout", {"Yes", "No"}, "timeout"},
        {"<<select_t timeout Yes No", 5, -1, "timeout", {"Yes", "No"}, "timeout"},
        // Without a time the first token is the default.
        {"<<select_t A B C", 5, -1, "A", {"B", "C"}, "A"},
        {"<<select_t 2 A B", 2, -1, "A", {"B"}, "A"},
    };
    for (const auto& c : cases) {
        Load({"**s", c.line, ">>ta", ">>tb", "**ta", "**tb", "**timeout"});
        const std::uint32_t start = clock.Now();
        Run("s");
        EXPECT_EQ(State().SelectMode, 2) << c.line;
        EXPECT_EQ(State().SelectDeadline, start + c.seconds * 1000) << c.line;
        EXPECT_EQ(State().SelectDefault, c.selectDefault) << c.line;
        EXPECT_EQ(State().SelectTimeoutTag, c.timeoutTag) << c.line;
        EXPECT_EQ(State().SelectList, c.offered) << c.line;
        // Exactly at the deadline the choice is still open; one millisecond later it times out.
        clock.Advance(c.seconds * 1000);
        EXPECT_FALSE(script->CheckSelectTimeout()) << c.line;
        clock.Advance(1);
        EXPECT_TRUE(script->CheckSelectTimeout()) << c.line;
        EXPECT_EQ(script->NextTag, c.taken) << c.line;
        EXPECT_EQ(State().SelectMode, 0) << c.line;
        EXPECT_EQ(State().SelectDeadline, 0u) << c.line;
        EXPECT_EQ(State().SelectTimeoutTag, "") << c.line;
    }
}

TEST_F(Choices, SelectDefaultIsKeptUntilTheNextTimedChoice) {
    Load({"**s", "<<select_t 3 2 A B", "**u", "<<select A B"});
    Run("s");
    // ChoiceTaken goes to a tag without an index, and the tick then runs section u. Its plain
    // select sets no timer, so the 1 stored for "2" is still there.
    script->ChoiceTaken("u");
    Tick();
    EXPECT_EQ(State().SelectDefault, 1);
    EXPECT_EQ(State().SelectDeadline, 0u);
}

TEST_F(Choices, PickWithoutTargetLeavesTheChoiceOnOffer) {
    Load({"**s", "<<select A B", ">>only"});
    Run("s");
    // Two captions share one target line: index 1 has a caption but no target, and -1 is out of
    // range. Both are refused without closing the choice, so index 0 can still be taken.
    EXPECT_FALSE(script->PickChoice(1));
    EXPECT_FALSE(script->PickChoice(-1));
    EXPECT_EQ(State().SelectMode, 1);
    EXPECT_TRUE(script->PickChoice(0));
    EXPECT_EQ(script->NextTag, "only");
}

TEST_F(Choices, TimeOutWithoutTargetFiresOnce) {
    Load({"**s", "<<select_t 1 1 A B", "text"});
    Run("s");
    clock.Advance(1001);
    EXPECT_FALSE(script->CheckSelectTimeout());
    // The choice stays on offer without its timer.
    EXPECT_EQ(State().SelectMode, 1);
    EXPECT_EQ(State().SelectList, (StringVec{"A", "B"}));
    // The log is kept to prove that the first failed time-out removed the timer: another second
    // later, nothing more may be logged.
    const std::string log = Log();
    clock.Advance(1000);
    EXPECT_FALSE(script->CheckSelectTimeout());
    EXPECT_EQ(Log(), log);
}

TEST_F(Choices, ShowSelBeyondTenPositionsIsIgnored) {
    std::vector<std::string> lines{"**s"};
    // Twelve lines are given, and only the first one hides. Entries eleven and twelve are dropped,
    // and the three captions use entries 0 to 2, so just "a" disappears.
    for (int i = 0; i < 12; ++i) lines.push_back(i == 0 ? "<<show_sel 0" : "<<show_sel 1");
    lines.push_back("<<select a b c");
    Load(lines);
    Run("s");
    EXPECT_EQ(State().SelectShowCount, 10);
    EXPECT_EQ(State().SelectShowList[0], 0);
    EXPECT_EQ(State().SelectList, (StringVec{"b", "c"}));
    EXPECT_TRUE(Logged("選択肢の表示指定が10個を超えたので無視します：show_sel 1"));
}

TEST_F(Choices, ShowSelReadsValueExpressions) {
    // cl_Black evaluates to 0 and hides "a"; -1 from f5 is not zero and shows "b"; $1 shows "c".
    // The bare show_sel adds no entry, so the count is 3 and not 4.
    Load({"**s", "<<show_sel cl_Black", "<<show_sel f5", "<<show_sel $1", "<<show_sel", "<<select a b c"});
    Flag(5) = -1;
    Run("s");
    EXPECT_EQ(State().SelectShowCount, 3);
    EXPECT_EQ(State().SelectList, (StringVec{"b", "c"}));

    Load({"**s", "<<show_sel maybe"});
    EXPECT_THROW(Run("s"), EConvertError);
}
