/*
 * Drives ScriptLoop tick by tick and checks what each tick leaves in the interpreter. A typical
 * test loads a script, starts a section with Run, then moves on by hand: clearing WaitForClick
 * acts as the player's click, and advancing the manual clock lets time pass. NextTag carries
 * control between sections: a run clears it and the section's branch lines set it again. Load
 * makes a full reset, flags included, so state prepared for a run has to be set after it.
 */
#include "engine/script/core/script_error.h"
#include "engine/script/core/script_limits.h"
#include "tests/script/script_fixture.h"

using namespace vr;
using vrtest::ScriptFixture;

using StringVec = std::vector<std::string>;

class ScriptTick : public ScriptFixture {};

TEST_F(ScriptTick, MessageSectionWaitsForTheClickThenRunsTheNextSection) {
    Load({"**sec1", "x", ">>", "**Mio", "hello", "again", ">>nowait", "**sec3", "++set f1 = 1"});
    // A bare ">>" takes the section below as its target and asks for a click. The running
    // section's header becomes the first message line.
    EXPECT_EQ(Run("sec1"), 1);
    EXPECT_EQ(script->MessageLines, (StringVec{"sec1", "x"}));
    EXPECT_TRUE(script->WaitForClick);
    EXPECT_EQ(script->NextTag, "Mio");
    EXPECT_EQ(script->TargetList, StringVec{"Mio"});

    // While the click is awaited nothing runs.
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(script->MessageLines, (StringVec{"sec1", "x"}));
    script->WaitForClick = false;
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(script->MessageLines, (StringVec{"Mio", "hello", "again"}));
    EXPECT_FALSE(script->WaitForClick);
    EXPECT_EQ(script->NextTag, "sec3");

    // ">>nowait": the following section runs on the very next tick.
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(1), 1);
    EXPECT_TRUE(script->MessageLines.empty());
    EXPECT_TRUE(Logged("行番号 8"));
}

// A section of very many text lines keeps the first ones, as many as any
// screen can show and more; its commands all run, the count dropped is logged.
TEST_F(ScriptTick, ASectionKeepsABoundedNumberOfMessageLines) {
    std::vector<std::string> lines{"**s", "first"};
    for (int i = 0; i < 5000; ++i) lines.push_back(i % 2 ? "" : "text");
    lines.push_back("++set f1 = 1");
    lines.push_back(">>");
    Load(lines);
    Run("s");
    // The limit leaves out the header, which comes on top. Empty lines do count: "first" and 5000
    // more make the 5001 used below.
    ASSERT_EQ(script->MessageLines.size(), 1 + kMostMessageLines);
    EXPECT_EQ(script->MessageLines[0], "s");
    EXPECT_EQ(script->MessageLines[1], "first");
    EXPECT_EQ(Flag(1), 1);
    EXPECT_TRUE(script->WaitForClick);
    EXPECT_TRUE(Logged("セクション s：表示しきれないメッセージ " + std::to_string(5001 - kMostMessageLines) +
                       "行を切り捨てました（" + std::to_string(kMostMessageLines) + "行まで）"));
}

TEST_F(ScriptTick, ScriptChangeKeepsTheHeaderOfTheSectionThatRan) {
    // The new script is shorter and its lines differ: the header shown with
    // the old section's text is still that section's own.
    WriteScript("next", {"**a"});
    // "Mio smile" is index 1 here, but the new script has only index 0. Its header could not be
    // looked up again after ++changesec, so the text must be held from before.
    Load({"**first", "x", "**Mio smile", "hello", "++changesec next", "**last"});
    EXPECT_EQ(Run("Mio"), 1);
    EXPECT_EQ(script->MessageLines, (StringVec{"Mio smile", "hello"}));
    EXPECT_EQ(script->SectionCount, 1);
}

TEST_F(ScriptTick, NowaitSectionWithoutMessagesLeavesNothingToShow) {
    Load({"**a", "++set f1 = 1", ">>nowait", "**b", "++set f2 = 1", ">>nowait", "**c"});
    Run("a");
    EXPECT_TRUE(script->MessageLines.empty());
    EXPECT_FALSE(script->WaitForClick);
    EXPECT_EQ(script->NextTag, "b");
    Tick();
    EXPECT_EQ(Flag(2), 1);
    EXPECT_EQ(script->NextTag, "c");
}

TEST_F(ScriptTick, BranchLinesLineUpWithVisibleChoices) {
    Load({"**s", ">>a", ">>b", ">>c"});
    // Entry n belongs to branch line n, counted from 0, so this hides b.
    script->Choices.SelectShowList[1] = 0;
    Run("s");
    EXPECT_EQ(script->TargetList, (StringVec{"a", "c"}));
    // Each visible branch overwrites NextTag, so the last one stays. The hidden line still counts
    // in TargetLineCount.
    EXPECT_EQ(script->NextTag, "c");
    EXPECT_EQ(script->TargetLineCount, 3);
    EXPECT_FALSE(script->WaitForClick);
}

TEST_F(ScriptTick, OnlyTheFirstTenBranchLinesCanBecomeTargets) {
    std::vector<std::string> lines{"**s"};
    for (int i = 0; i < 12; ++i) lines.push_back(">>t" + std::to_string(i));
    Load(lines);
    Run("s");
    EXPECT_EQ(script->TargetList.size(), 10u);
    // The two lines past the limit are counted but do not overwrite NextTag.
    EXPECT_EQ(script->NextTag, "t9");
    EXPECT_EQ(script->TargetLineCount, 12);
}

TEST_F(ScriptTick, LinesAreCommandsCommentsOrMessageText) {
    struct Case {
        const char* line;
        bool message;  // collected as message text
    };
    // A doubled sign makes a command wherever it stands, as in "text--se x"; single signs stay
    // text. An unknown command is dropped without an error.
    const Case cases[] = {
        {"plain text", true},
        {"--se se01", false},
        {"; --se se01", false},
        {"@@bmode", false},
        {"++unknown", false},
        {"##", false},
        {"<<", false},
        {">>nowait", false},
        {"text--se x", false},
        {"a-b+c<d>e#f@g", true},
        // A full-width blank ends in the byte "@": no "@@" at a character boundary.
        {"\x81\x40@x", true},
    };
    for (const auto& c : cases) {
        Load({"**s", c.line});
        Run("s");
        // Without message text even the header is left out, so a command line gives an empty list.
        const StringVec expected = c.message ? StringVec{"s", c.line} : StringVec{};
        EXPECT_EQ(script->MessageLines, expected) << c.line;
    }
}

TEST_F(ScriptTick, CommentsAreCutFromMessageLines) {
    Load({"**s", "abc ;note", "; whole line", ";", "x\t;y"});
    Run("s");
    // Blanks before the semicolon go with the comment. A line that is only a comment adds nothing,
    // not even an empty message line.
    EXPECT_EQ(script->MessageLines, (StringVec{"s", "abc", "x"}));
}

TEST_F(ScriptTick, ReturnCodesStayUntilTheInterpreterIsReset) {
    struct Case {
        const char* line;
        std::int32_t code;
    };
    const Case cases[] = {
        {"++sysinactive 1", 2}, {"++sysinactive 10", 2}, {"++sysinactive 0", 3}, {"++sysinactive", 3},
        {"++end", 4},           {"++sys_exit", 5},
    };
    for (const auto& c : cases) {
        Load({"**a", c.line, "after", ">>nowait", "**b", "x", ">>nowait", "**c"});
        EXPECT_EQ(script->ReturnCode, 1);
        EXPECT_EQ(Run("a"), c.code) << c.line;
        // The line loop goes on after the command.
        EXPECT_EQ(script->MessageLines, (StringVec{"a", "after"})) << c.line;
        EXPECT_EQ(Tick(), c.code) << c.line;
        // This reset puts the code back to 1 but keeps NextTag, so the next tick still has a
        // section to run; without one it would return 0.
        script->InitScriptSystem(false);
        EXPECT_EQ(Tick(), 1) << c.line;
    }
}

TEST_F(ScriptTick, ReturnCodeIsZeroBeforeTheFirstReset) {
    ScriptCore fresh;
    EXPECT_EQ(fresh.ReturnCode, 0);
    EXPECT_EQ(fresh.Sound.WaveKind, 4);
}

TEST_F(ScriptTick, MissingSectionGivesZero) {
    Load({"**a", "x", ">>"});
    EXPECT_EQ(Run("nowhere"), 0);
    EXPECT_TRUE(Logged("エラータグ名！！ nowhere"));
    // ">>" in the last section finds no next section: NextTag stays empty.
    EXPECT_EQ(Run("a"), 1);
    EXPECT_EQ(script->NextTag, "");
    // While the wait holds, Tick returns 1 without looking at NextTag. Once it is cleared the
    // empty tag is looked up and matches no section.
    script->WaitForClick = false;
    EXPECT_EQ(Tick(), 0);
}

TEST_F(ScriptTick, NestedTickReturnsAtOnce) {
    Load({"**a", "x", ">>nowait", "**b"});
    script->NextTag = "a";
    // Stands in for an outer tick that is still running. The inner call must not clear Busy or use
    // up NextTag, which belong to the outer one.
    script->Busy = true;
    EXPECT_EQ(Tick(), 1);
    EXPECT_TRUE(script->Busy);
    EXPECT_EQ(script->NextTag, "a");
    EXPECT_TRUE(script->MessageLines.empty());
    EXPECT_EQ(script->SectionIndex, 0);
}

TEST_F(ScriptTick, ConversionErrorEndsTheTickWithBusyCleared) {
    Load({"**a", "++set f1 = 1", "message", "++set f2 = abc", "++set f3 = 1", "more", ">>nowait", "**b"});
    try {
        Run("a");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
        EXPECT_EQ(error.Text(), "abc");
    }
    // Busy has to be cleared when an exception leaves the tick too; otherwise later ticks would
    // return at once.
    EXPECT_FALSE(script->Busy);
    EXPECT_EQ(Flag(1), 1);  // what ran before the error stays
    EXPECT_EQ(Flag(2), 0);
    EXPECT_EQ(Flag(3), 0);
    EXPECT_TRUE(script->MessageLines.empty());
    // NextTag was cleared at the start of the run: the next tick finds nothing.
    EXPECT_EQ(Tick(), 0);
}

TEST_F(ScriptTick, TimedWaits) {
    struct Case {
        const char* line;
        std::uint32_t ms;
    };
    // Lengths are in tenths of a second: 12 gives 1200 ms, and $A, hexadecimal 10, gives 1000. A
    // missing or unreadable number, or four arguments, gives 500, and -5 gives 0. After a leading
    // 0 the second number is the length, and sec9 is not used: b runs.
    const Case cases[] = {
        {"++wait", 500},     {"++wait 12", 1200},     {"++wait x", 500},   {"++wait 0 30 sec9", 3000},
        {"++wait 0 x", 500}, {"++wait 1 2 3 4", 500}, {"++wait $A", 1000}, {"++wait -5", 0},
    };
    for (const auto& c : cases) {
        Load({"**a", c.line, ">>nowait", "**b", "++set f1 = 7", "**sec9", "++set f1 = 9"});
        Run("a");
        EXPECT_TRUE(script->Waits.TimedWait) << c.line;
        EXPECT_FALSE(script->WaitForClick) << c.line;
        // At exactly the given length the wait still holds; it takes one millisecond more to end
        // it, even for a length of 0.
        clock.Advance(c.ms);
        EXPECT_EQ(Tick(), 1) << c.line;
        EXPECT_EQ(Flag(1), 0) << c.line;
        clock.Advance(1);
        EXPECT_EQ(Tick(), 1) << c.line;
        EXPECT_EQ(Flag(1), 7) << c.line;
        EXPECT_FALSE(script->Waits.TimedWait) << c.line;
    }
}

TEST_F(ScriptTick, TimedWaitAcrossTheWrapOfTheTickCount) {
    // The counter starts 256 ms before its wrap. After 600 ms it reads 344, lower than at the
    // start, yet the 1000 ms wait must hold; it ends at 1001 ms elapsed.
    clock.Set(0xFFFFFF00u);
    Load({"**a", "++wait 10", ">>nowait", "**b", "++set f1 = 1"});
    Run("a");
    clock.Advance(600);  // the counter has wrapped
    Tick();
    EXPECT_EQ(Flag(1), 0);
    clock.Advance(401);
    Tick();
    EXPECT_EQ(Flag(1), 1);
}

TEST_F(ScriptTick, ClickOrTimeoutWait) {
    const std::vector<std::string> lines{"**a", "++wait 1 30 sec9", "text",   ">>nowait",
                                         "**b", "++set f1 = 7",     "**sec9", "++set f1 = 9"};
    // The click in time runs the wait's section.
    Load(lines);
    Run("a");
    EXPECT_TRUE(script->Waits.ClickWait);
    EXPECT_TRUE(script->WaitForClick);  // even after ">>nowait"
    // Two destinations are now pending: b in NextTag for the timeout and sec9 from the wait line
    // for a click.
    EXPECT_EQ(script->NextTag, "b");
    clock.Advance(1000);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(1), 0);
    script->WaitForClick = false;
    Tick();
    EXPECT_EQ(Flag(1), 9);
    EXPECT_FALSE(script->Waits.ClickWait);

    // No click: at the deadline NextTag runs, not the wait's section.
    Load(lines);
    Run("a");
    clock.Advance(3000);
    Tick();
    // Load cleared the 9 of the first half, so 0 shows that nothing has run at exactly 3000 ms.
    EXPECT_EQ(Flag(1), 0);
    clock.Advance(1);
    Tick();
    EXPECT_EQ(Flag(1), 7);
    // The timeout withdraws the click request itself, since b could not run while it stood.
    EXPECT_FALSE(script->WaitForClick);
}

TEST_F(ScriptTick, CheckMsgListEmptiesListsOfLineBreaksOnly) {
    StringList breaks{"\n", "\n"};
    EXPECT_EQ(script->CheckMsgList(breaks), 0);
    EXPECT_TRUE(breaks.empty());
    StringList mixed{"\n", "x"};
    // One real line is enough to keep the list, and the line break beside it counts too.
    EXPECT_EQ(script->CheckMsgList(mixed), 2);
}

TEST_F(ScriptTick, InitScriptSystemResetsPlayStateAndKeepsFlagsUnlessFull) {
    Load({"**a", "x"});
    // The values set from here on differ from what a reset leaves, so a field the reset misses
    // shows up.
    Flag(5) = 3;
    script->SectionIndex = 1;
    script->Choices.SelectMode = 1;
    script->Choices.SelectShowList[2] = 0;
    script->Choices.SelectShowCount = 3;
    script->Conditions.IfBlockActive = 1;
    script->Requests.DataDialogRequest = 2;
    script->Requests.MidiRequest = 2;
    script->AnimActive = true;
    script->ClickPoints.ClickPointMode = 2;
    script->ClickPoints.ClickSensitive = true;
    script->Busy = true;
    script->Waits.TimedWait = true;
    script->NextTag = "keep";
    script->InitScriptSystem(false);
    // From 0 the next search by name covers the script from its first section.
    EXPECT_EQ(script->SectionIndex, 0);
    EXPECT_EQ(script->Choices.SelectMode, 0);
    EXPECT_EQ(script->Choices.SelectShowList[2], 1);
    EXPECT_EQ(script->Choices.SelectShowCount, 0);
    EXPECT_EQ(script->Conditions.IfBlockActive, 0);
    EXPECT_EQ(script->Requests.DataDialogRequest, 0);
    EXPECT_EQ(script->Requests.MidiRequest, 0);
    EXPECT_FALSE(script->AnimActive);
    EXPECT_FALSE(script->ClickPoints.ClickSensitive);
    EXPECT_EQ(script->ClickPoints.ClickPointMode, 0);
    EXPECT_TRUE(script->ScreenDirty);
    EXPECT_EQ(script->ReturnCode, 1);
    EXPECT_TRUE(script->Busy);
    EXPECT_TRUE(script->Waits.TimedWait);
    EXPECT_EQ(script->NextTag, "keep");
    EXPECT_EQ(Flag(5), 3);
    script->InitScriptSystem(true);
    EXPECT_FALSE(script->Busy);
    EXPECT_EQ(Flag(5), 0);
}

TEST_F(ScriptTick, ArmedClickPointsStopTheScript) {
    Load({"**a", "<<select_ex", ">>nowait", "**b", "++set f1 = 1"});
    Run("a");
    // With ClickPointMode at 0 the command arms nothing, so b runs on the next tick.
    EXPECT_FALSE(script->ClickPoints.ClickSensitive);  // no points defined
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(1), 1);

    Load({"**a", "<<select_ex", ">>nowait", "**b", "++set f1 = 1"});
    // Load has put the mode back to 0 and cleared flag 1. Once armed, the points hold the script
    // even after ">>nowait": the tick returns 1 but b does not run.
    script->ClickPoints.ClickPointMode = 2;
    Run("a");
    EXPECT_TRUE(script->ClickPoints.ClickSensitive);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(1), 0);
}
