/*
 * Covers the way from a script line to its command. FindCommand looks for a family's keywords
 * inside the line's text and gives the index of the match and the place where the arguments start;
 * the first tests call it directly. The later ones run whole sections and read the effect from
 * flags, message lines, NextTag or the debug log. Commands without a connected member leave a log
 * line, and the sound tests use that line to see whether a command got through.
 */
#include "engine/script/core/command_table.h"
#include "tests/script/script_fixture.h"

using namespace vr;
using vrtest::ScriptFixture;

using StringVec = std::vector<std::string>;

class Dispatch : public ScriptFixture {};

TEST(FindCommand, FirstKeywordOfTheTableFoundAnywhereWins) {
    struct Case {
        const CommandFamily* family;
        const char* text;
        int number;  // -1: no keyword
        const char* args;
    };
    // Table order decides, not position in the text. In "bgm sea01", "se" is entry 0 and is found
    // at byte 4; the byte after it, "a", is taken as the separator, so the arguments start at byte
    // 7 with "01". "changesec settings" becomes "set" with "ings" for the same reason.
    const Case cases[] = {
        {&kSoundFamily, "bgm sea01", 0, "01"},  // "se" inside the argument
        {&kControlFamily, "jump life", 3, ""},  // "if" inside the argument
        {&kControlFamily, "endif", 2, ""},
        {&kControlFamily, "end", 16, ""},
        {&kControlFamily, "changesec settings", 0, "ings"},
        {&kScreenFamily, "select_ex", 5, ""},
        {&kScreenFamily, "select_t 3 A", 6, "3 A"},
        {&kScreenFamily, "select A", 7, "A"},
        {&kScreenFamily, "animend", 12, ""},
        {&kScreenFamily, "scrlend", 14, ""},
        {&kScreenFamily, "draw,1", 8, "1"},
        {&kScreenFamily, "drawX1", 8, "1"},  // any byte after the keyword separates
        {&kScreenFamily, "clear 1", 10, "1"},
        {&kScreenFamily, "CLEAR", -1, ""},  // keywords are case-sensitive
        {&kSoundFamily, "stop", 4, ""},
        {&kWindowFamily, "bogus", -1, ""},
    };
    for (const auto& c : cases) {
        int number = -1;
        std::size_t offset = 0;
        const std::string_view text(c.text);
        const bool found = FindCommand(*c.family, text, number, offset);
        EXPECT_EQ(found, c.number >= 0) << c.text;
        if (!found) continue;
        EXPECT_EQ(number, c.number) << c.text;
        // When the keyword ends the text, the offset may reach the text's end but not pass it,
        // since substr would throw.
        EXPECT_EQ(text.substr(offset), c.args) << c.text;
    }
}

TEST(FindCommand, KeywordsAreFoundOnlyAtCharacterBoundaries) {
    // The second bytes of these double-byte characters are "h" and "s".
    int number = -1;
    std::size_t offset = 0;
    // A search by bytes alone would find "hpg" here, starting at the second byte of the first
    // character.
    EXPECT_FALSE(FindCommand(kWindowFamily, "\x83\x68pg", number, offset));
    // The literal is split because "e" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_FALSE(FindCommand(kSoundFamily,
                             "\x82\x73"
                             "e",
                             number, offset));
    EXPECT_TRUE(FindCommand(kSoundFamily, "\x82\xa0se x", number, offset));
    EXPECT_EQ(number, 0);
    // Two bytes of the first character, two of "se" and one separator make 5.
    EXPECT_EQ(offset, 5u);
    // A keyword cut by a character is looked for again further on.
    EXPECT_TRUE(FindCommand(kWindowFamily, "\x83\x68pg hpg y", number, offset));
    EXPECT_EQ(number, 2);
    // The false match at byte 1 is passed over; the real "hpg" starts at byte 5, so its arguments
    // start at 5 + 3 + 1 = 9.
    EXPECT_EQ(offset, 9u);
}

TEST_F(Dispatch, TablesHoldTheFiftyKeywordsInMatchingOrder) {
    // The order is part of the behaviour. A keyword that contains another has to stand before it,
    // as select_ex and select_t do before select, and endif before if and end; otherwise the
    // shorter one would win.
    const std::vector<std::pair<const CommandFamily*, StringVec>> expected{
        {&kScreenFamily,
         {"back", "load", "ldset", "sys_sel", "show_sel", "select_ex", "select_t", "select", "draw", "out", "clear",
          "animstart", "animend", "scroll", "scrlend", "aviplay", "avistop", "flush", "quake"}},
        {&kSoundFamily, {"se", "bgm", "mv", "wv", "stop"}},
        {&kControlFamily,
         {"set", "random", "endif", "if", "else", "jump", "wait", "getmiditime", "checkld", "changesec", "svpoint",
          "save", "load", "syssv", "sysld", "sysinactive", "end", "sys_exit"}},
        {&kClickPointFamily, {"qset", "qimg", "qstart", "qend"}},
        {&kWindowFamily, {"bwnd", "bmode", "hpg", "target"}},
    };
    for (const auto& [family, keywords] : expected) {
        StringVec actual;
        for (const auto& entry : family->Commands) actual.push_back(entry.Keyword);
        EXPECT_EQ(actual, keywords) << family->Prefix;
    }
}

TEST_F(Dispatch, CommandsOfUnconnectedSubsystemsAreLoggedNotShown) {
    // Every keyword whose entry has no member yet, with an argument.
    std::vector<std::string> lines{"**s"};
    for (const CommandFamily* family :
         {&kScreenFamily, &kSoundFamily, &kControlFamily, &kClickPointFamily, &kWindowFamily}) {
        for (const CommandEntry& entry : family->Commands) {
            // An entry with either kind of member is connected; only those with neither fall back
            // to the log line.
            if (entry.Handler == nullptr && entry.Draw == nullptr) {
                lines.push_back(std::string(family->Prefix) + entry.Keyword + " 1 a");
            }
        }
    }
    Load(lines);
    Run("s");
    EXPECT_TRUE(script->MessageLines.empty());
    // Starts at 1 to leave out the section header in lines[0].
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(Logged("未実装のコマンド：" + lines[i])) << lines[i];
    }
}

// The sound tests observe the players through the debug-log lines of the
// core's unconnected sound members.
TEST_F(Dispatch, ContainmentTraps) {
    // "--bgm sea01" is a sound effect named "01"; "++jump life" is an "if"
    // with no arguments, so nothing jumps and the section goes on.
    Load({"**s", "--bgm sea01", "++jump life", "++set f1 = 1", ">>nowait", "**t"});
    Run("s");
    // The log shows the command as it was resolved, keyword and argument, and not the line as
    // written.
    EXPECT_TRUE(Logged("未実装のコマンド：--se 01"));
    EXPECT_FALSE(Logged("未実装のコマンド：--bgm sea01"));
    EXPECT_EQ(Flag(1), 1);
    EXPECT_EQ(script->NextTag, "t");
}

TEST_F(Dispatch, SoundCommandsFollowTheSoundAndVoiceModes) {
    struct Case {
        std::int32_t soundMode, voiceMode;
        const char* line;
        bool plays;
        std::int32_t waveKind;
    };
    // The modes act as two bits. In SoundMode, 1 silences bgm and 2 silences se; in VoiceMode, 1
    // silences wv and 2 silences mv; 3 silences both of the pair.
    const Case cases[] = {
        {0, 0, "--se a", true, 4},  {1, 0, "--se a", true, 4},   {2, 0, "--se a", false, 4},
        {3, 0, "--se a", false, 4}, {0, 0, "--bgm a", true, 4},  {1, 0, "--bgm a", false, 4},
        {2, 0, "--bgm a", true, 4}, {3, 0, "--bgm a", false, 4}, {0, 0, "--mv a", true, 2},
        {0, 1, "--mv a", true, 2},  {0, 2, "--mv a", false, 2},  {0, 3, "--mv a", false, 2},
        {0, 0, "--wv a", true, 3},  {0, 1, "--wv a", false, 3},  {0, 2, "--wv a", true, 3},
        {0, 3, "--wv a", false, 3},
    };
    for (const auto& c : cases) {
        // Without a new log, the "--se a" logged by the first case would make the silent third
        // case look as if it had played.
        vr::debuglog::Start("t", dir.path());  // a fresh log per case
        Load({"**s", c.line});
        script->Sound.SoundMode = c.soundMode;
        script->Sound.VoiceMode = c.voiceMode;
        // Preset to a value that neither mv nor wv writes. mv sets 2 and wv sets 3 even when
        // silenced, while se and bgm leave the 4 alone.
        script->Sound.WaveKind = 4;
        Run("s");
        EXPECT_EQ(Logged(std::string("未実装のコマンド：") + c.line), c.plays)
            << c.line << " sound " << c.soundMode << " voice " << c.voiceMode;
        EXPECT_EQ(script->Sound.WaveKind, c.waveKind) << c.line;
    }
}

TEST_F(Dispatch, UnknownKeywordDoesNothing) {
    Load({"**s", "++bogus", "@@bmode", "##nothing", "x"});
    Run("s");
    // None of the three lines with a command prefix is shown as text, though no command ran for
    // them, and the section goes on to "x".
    EXPECT_EQ(script->MessageLines, (StringVec{"s", "x"}));
    EXPECT_FALSE(Logged("未実装のコマンド：@@bmode"));
}

TEST_F(Dispatch, JumpSkipsTheRestOfTheSectionAndSearchesTheWholeIndex) {
    // Only the first word after "++jump" names the section; "extra" is ignored. The target stands
    // before sec2, so a search that only looked ahead would miss it.
    Load({"**first", "++set f2 = 1", "**sec2", "before", ">>branch", "++jump first extra", "after", "++set f1 = 1",
          "**branch"});
    Run("sec2");
    EXPECT_EQ(Flag(1), 0);
    EXPECT_EQ(script->NextTag, "first");
    EXPECT_EQ(script->SectionIndex, 0);
    EXPECT_EQ(script->PrevSectionIndex, 0);
    // What was gathered before the jump stays.
    EXPECT_EQ(script->MessageLines, (StringVec{"sec2", "before"}));
    EXPECT_EQ(script->TargetList, StringVec{"branch"});
    EXPECT_TRUE(Logged("ジャンプ！！ first"));
    // The jump only makes the section due; its lines run in this tick.
    Tick();
    EXPECT_EQ(Flag(2), 1);

    // Without a name the line is ignored.
    Load({"**s", "++jump", "++set f1 = 1"});
    Run("s");
    EXPECT_EQ(Flag(1), 1);
}

TEST_F(Dispatch, JumpTagRunsTheNamedSectionNext) {
    Load({"**a", "x", "**b", "++set f1 = 1"});
    Run("b");
    script->JumpTag("");
    EXPECT_EQ(script->NextTag, "");
    // After an empty name no section is due, while a known one sets NextTag and moves SectionIndex
    // to that section, 0 for "a".
    script->JumpTag("a");
    EXPECT_EQ(script->NextTag, "a");
    EXPECT_EQ(script->SectionIndex, 0);
}

TEST_F(Dispatch, ChangeSectionLoadsAnotherScriptAndKeepsFlagsAndNextTag) {
    WriteScript("other", {"**start", "++set f2 = f1"});
    Load({"**a", ">>start", "++set f1 = 5", "++changesec other", "++set f1 = 6"});
    // Set by hand so that the 0 expected after the run can only come from the change of script.
    script->Conditions.IfBlockActive = 1;
    Run("a");
    EXPECT_EQ(Flag(1), 5);  // the rest of the old section did not run
    // The tag comes from ">>start", read in the old script before the change, and is looked up in
    // the new one. Since the flags survive, "f2 = f1" there gives 5.
    EXPECT_EQ(script->NextTag, "start");
    EXPECT_EQ(script->Conditions.IfBlockActive, 0);
    EXPECT_TRUE(Logged("シナリオ・チェンジ 初期参照タグ：start"));
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Flag(2), 5);

    // A missing script leaves an empty one: the next tick finds nothing.
    Load({"**a", ">>start", "++changesec missing"});
    Run("a");
    EXPECT_TRUE(script->ScriptLines.empty());
    // 0 tells that there was no section to run, in contrast to the 1 of the tick above.
    EXPECT_EQ(Tick(), 0);
}

TEST_F(Dispatch, AnimationAndScrollEndInTheSelector) {
    Load({"**s", "<<animend", "<<scrlend"});
    // Both flags are set directly, since nothing in the script starts an animation or a scroll;
    // the two end commands must clear them all the same.
    script->AnimActive = true;
    script->ScrollActive = true;
    Run("s");
    EXPECT_FALSE(script->AnimActive);
    EXPECT_FALSE(script->ScrollActive);
}
