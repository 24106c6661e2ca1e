/*
 * Checks how if, else and endif choose the lines of a section that run. The sections contain
 * marker commands that each set a flag of their own, so the flags afterwards show which branches
 * were entered. IfBlockActive is checked beside them, because it outlives the section and steers
 * later searches: a true "if" sets it, "endif" clears it, and a false "if" looks at it to decide
 * whether an "else" may stop its search.
 */
#include "engine/script/core/script_error.h"
#include "tests/script/script_fixture.h"

using namespace vr;
using vrtest::ScriptFixture;

class Conditions : public ScriptFixture {
protected:
    // Runs section "s" made of `lines`, with f1 preset; gives which of the
    // marker commands A (f10), B (f11) and C (f12) ran.
    std::string RunBlock(const std::vector<std::string>& lines, std::int32_t f1) {
        std::vector<std::string> section{"**s"};
        section.insert(section.end(), lines.begin(), lines.end());
        Load(section);
        // Set between Load and Run, because the condition reads f1 while the section runs.
        Flag(1) = f1;
        Run("s");
        std::string ran;
        // The letters are put together in a fixed order, so the result tells which markers ran but
        // not in what sequence.
        if (Flag(10)) ran += 'A';
        if (Flag(11)) ran += 'B';
        if (Flag(12)) ran += 'C';
        return ran;
    }
};

namespace {
const std::string A = "++set f10 = 1";
const std::string B = "++set f11 = 1";
const std::string C = "++set f12 = 1";
}  // namespace

TEST_F(Conditions, BlockShapes) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::int32_t f1;
        const char* ran;
        // Value of IfBlockActive once the section has ended.
        int ifBlockActive;
    };
    // There is one flag and no nesting depth. With two true ifs, the inner "++endif" already sets
    // it to 0, so the outer "++else" is entered and the result is "ABC". With a false inner "if"
    // the flag is still 1 from the outer one, so the search passes the inner "++else" and only C
    // runs.
    const Case cases[] = {
        {"if/else true", {"++if f1 == 0", A, "++else", B, "++endif", C}, 0, "AC", 0},
        {"if/else false", {"++if f1 == 0", A, "++else", B, "++endif", C}, 1, "BC", 0},
        {"if alone true", {"++if f1 == 0", A, "++endif", C}, 0, "AC", 0},
        {"if alone false", {"++if f1 == 0", A, "++endif", C}, 2, "C", 0},
        {"lone value is == 0, true", {"++if f1", A, "++endif"}, 0, "A", 0},
        {"lone value is == 0, false", {"++if f1", A, "++endif"}, 5, "", 0},
        {"missing right side is 0", {"++if f1 ==", A, "++endif"}, 0, "A", 0},
        {"!=", {"++if f1 != 3", A, "++endif"}, 3, "", 0},
        {">", {"++if f1 > 3", A, "++endif"}, 4, "A", 0},
        {"<", {"++if f1 < 3", A, "++endif"}, 4, "", 0},
        {">=", {"++if f1 >= 4", A, "++endif"}, 4, "A", 0},
        {"<=", {"++if -1 <= f1", A, "++endif"}, -1, "A", 0},
        {"signed comparison", {"++if f1 < 0", A, "++endif"}, INT32_MIN, "A", 0},
        {"unknown operator is a no-op", {"++if f1 => 3", A, "++endif", C}, 0, "AC", 0},
        {"unknown operator leaves the else to be entered", {"++if f1 => 3", A, "++else", B, "++endif", C}, 7, "ABC", 0},
        {"false without endif skips the rest", {"++if f1 == 1", A, B}, 0, "", 0},
        {"true without endif leaves the flag set", {"++if f1 == 0", A}, 0, "A", 1},
        {"else with a comment is no marker", {"++if f1 == 1", A, "++else ;x", B, "++endif", C}, 0, "C", 0},
        // "++ENDIF" is a marker for the search but no command: keywords are lower case.
        {"markers ignore case and leading blanks", {"++if f1 == 1", A, " \t++ELSE", B, "++ENDIF", C}, 0, "BC", 1},
        {"endif with a trailing blank is no marker", {"++if f1 == 1", A, "++endif ", B, "++endif", C}, 0, "C", 0},
        {"text before ++endif still makes a marker", {"++if f1 == 1", A, "x++endif", C}, 0, "C", 0},
        {"nesting: inner endif clears the flag, outer else runs",
         {"++if f1 == 0", "++if f1 == 0", "++else", "++endif", A, "++else", B, "++endif", C},
         0,
         "ABC",
         0},
        {"nesting: inner false skips both inner branches",
         {"++if f1 == 0", "++if f1 == 1", A, "++else", B, "++endif", C, "++endif"},
         0,
         "C",
         0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunBlock(c.lines, c.f1), c.ran) << c.what;
        EXPECT_EQ(script->Conditions.IfBlockActive, c.ifBlockActive) << c.what;
    }
}

TEST_F(Conditions, FlagFromAnEarlierSectionChangesTheNextSearch) {
    // A true "if" without "endif" leaves the flag set; a later false "if"
    // then passes over its "else" and stops at "endif".
    Load({"**a", "++if 1 == 1", ">>nowait", "**b", "++if 1 == 2", A, "++else", B, "++endif", C});
    Run("a");
    EXPECT_EQ(script->Conditions.IfBlockActive, 1);
    // ">>nowait" lets a single tick go on to section b. Had the flag been 0 there, the search
    // would have stopped at "++else" and f11 would be set.
    Tick();
    EXPECT_EQ(Flag(10), 0);
    EXPECT_EQ(Flag(11), 0);
    EXPECT_EQ(Flag(12), 1);
}

TEST_F(Conditions, ElseReachedWhileInactiveEntersItsBranch) {
    // No "if" comes first, so the flag is 0 and "++else" is simply passed: A, B and C all run.
    EXPECT_EQ(RunBlock({A, "++else", B, "++endif", C}, 0), "ABC");
}

TEST_F(Conditions, EvaluationIsLogged) {
    // The first condition has an unknown operator and no right side. It skips nothing, so the
    // second is reached too; its log entry leaves the operator out and shows the missing side as
    // 0.
    Load({"**s", "++if f3 =>", "++if f3 == 0"});
    Flag(3) = 1;
    Run("s");
    EXPECT_TRUE(Logged("フラグ値評価 f3(1)==0"));
    EXPECT_TRUE(Logged("フラグ値評価 f3(1)0"));
}

TEST_F(Conditions, BadValueRaisesBeforeAnythingChanges) {
    // "x" is neither a number nor a flag. The error leaves Run before the marker command is
    // reached and before the block flag is set.
    Load({"**s", "++if f1 == x", A});
    EXPECT_THROW(Run("s"), EConvertError);
    EXPECT_EQ(Flag(10), 0);
    EXPECT_EQ(script->Conditions.IfBlockActive, 0);
}
