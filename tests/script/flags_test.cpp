/*
 * Checks how integer text converts, which sequence the seeded generator yields, and how script
 * lines assign, compute and randomise numbered flags. The flag tests put lines under a "**s"
 * section, run it and read results back through Flag, or call the script's own functions directly.
 * Random draws share two pieces of state: the fixture clock, whose second is the seed, and
 * Flags.LastRandom, which carries one draw into the next. Tests that need an exact draw therefore
 * set LastRandom first.
 */
#include "engine/script/core/c_random.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/script_error.h"
#include "tests/script/script_fixture.h"

using namespace vr;
using vrtest::ScriptFixture;

TEST(IntegerLiteral, AcceptsTheConversionsForms) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Leading blanks are accepted but trailing ones are not, and a sign must come before a hex
    // prefix: "-$10" is -16 while "0x-1" fails. Hex is held to the signed range, so "$7FFFFFFF"
    // converts and "$80000000" is refused instead of wrapping to a negative number. A prefix or
    // sign without digits fails.
    const Case cases[] = {
        {"5", true, 5},
        {"  5", true, 5},
        {"\t5", true, 5},
        {"+5", true, 5},
        {"-3", true, -3},
        {"007", true, 7},
        {"$10", true, 16},
        {"x1F", true, 31},
        {"X1f", true, 31},
        {"0x10", true, 16},
        {"0XfF", true, 255},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"$7FFFFFFF", true, INT32_MAX},
        {"0", true, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"x", false, 0},
        {"5 ", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"--1", false, 0},
        {"0x-1", false, 0},
        {"$G", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$80000000", false, 0},
        {"99999999999999999999", false, 0},
        {"１", false, 0},
    };
    for (const auto& c : cases) {
        // 1234 is a marker: a failed conversion must leave the caller's variable untouched, not
        // zero it.
        std::int32_t value = 1234;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 1234) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            EXPECT_THROW(StrToInt(c.text), EConvertError) << '"' << c.text << '"';
        }
    }
}

TEST(CRandom, IsTheOriginalLinearCongruentialGenerator) {
    CRandom generator;
    generator.Seed(1);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 10; ++i) values.push_back(generator.Next());
    EXPECT_EQ(values, (std::vector<std::int32_t>{346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126}));
    // Seeding has to replace the state left by the ten draws above, so the next value depends on
    // the seed alone.
    generator.Seed(0);
    EXPECT_EQ(generator.Next(), 0);
}

class Flags : public ScriptFixture {
protected:
    // Runs one "++" line in a section of its own.
    void Exec(const std::string& line) {
        Load({"**s", line});
        Run("s");
    }
};

TEST_F(Flags, SetCommand) {
    struct Case {
        std::vector<std::string> lines;
        int flag;
        std::int32_t value;
    };
    // Zero padding does not change the flag, so F0010 is flag 10. A missing value stores 0, a
    // dangling operator is dropped (4 + gives 4), and an unknown operator such as % leaves the
    // flag as it was. The token in the place of "=" is not checked, and "+=" acts as "+". Division
    // truncates toward zero, so -7 / 2 is -3. Sums and products wrap at 32 bits: 65536 * 65536 is
    // 2^32, which leaves 0.
    const Case cases[] = {
        {{"++set f10 = 5"}, 10, 5},
        {{"++set f10 = 5", "++set f10 = f10 + 1"}, 10, 6},
        {{"++set F0010 = 7"}, 10, 7},
        {{"++set f5 = 1", "++set f05 = f005 + F0005"}, 5, 2},
        {{"++set f123 = 9"}, 123, 9},
        {{"++set f9999 = 9"}, 9999, 9},
        {{"++set f1 = 3", "++set f1"}, 1, 0},
        {{"++set f1 = 3", "++set f1 ="}, 1, 0},
        {{"++set f1 = 4 +"}, 1, 4},
        {{"++set f1 = 1", "++set f1 = 4 % 2"}, 1, 1},
        {{"++set f1 = 4 += 2"}, 1, 6},
        {{"++set f1 x 4 - 6"}, 1, -2},
        {{"++set f1 = 4 * -3"}, 1, -12},
        {{"++set f1 = cl_Red"}, 1, 255},
        {{"++set f1 = cl_red"}, 1, 255},
        {{"++set f1 = cl_DkGray"}, 1, 0x808080},
        {{"++set f1 = 3", "++set f1 = cl_Unknown"}, 1, 0},
        {{"++set f1 = $10"}, 1, 16},
        {{"++set f1 = -3"}, 1, -3},
        {{"++set f1 = 7 / 2"}, 1, 3},
        {{"++set f1 = -7 / 2"}, 1, -3},
        {{"++set f1 = 2147483647 + 1"}, 1, INT32_MIN},
        {{"++set f1 = -2147483648 - 1"}, 1, INT32_MAX},
        {{"++set f1 = 65536 * 65536"}, 1, 0},
        {{"++set f2 = 8", "++set f1 = f2 / f2"}, 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines{"**s"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        Load(lines);
        Run("s");
        EXPECT_EQ(Flag(c.flag), c.value) << c.lines.back();
    }
}

TEST_F(Flags, TargetsThatAreNoFlagNamesAreIgnoredSilently) {
    for (const char* line : {"++set g1 = 5", "++set f12345 = 5", "++set f = 5", "++set 1 = 5", "++set"}) {
        Exec(line);
        EXPECT_EQ(Flag(1), 0) << line;
        // Flag 1234 would change if f12345 were cut to its first four digits instead of being
        // ignored.
        EXPECT_EQ(Flag(1234), 0) << line;
    }
}

TEST_F(Flags, ValuesThatDoNotConvertEndTheTick) {
    struct Case {
        const char* line;
        const char* message;
    };
    // A target starting with f whose remainder is not a number raises an error, unlike g1 or a
    // bare f, which are ignored. The cl_ prefix is case-sensitive although the colour name after
    // it is not, so CL_Red is taken for an integer. The message quotes the whole token.
    const Case cases[] = {
        {"++set f1 = abc", "'abc' is not a valid integer value"},
        {"++set f1 = CL_Red", "'CL_Red' is not a valid integer value"},
        {"++set fx = 1", "'fx' is not a valid integer value"},
        {"++set f1 = 1 + f1x", "'f1x' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        Load({"**s", "++set f1 = 3", c.line});
        try {
            Run("s");
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // The first assignment has already run, and the failing one must not disturb its result.
        EXPECT_EQ(Flag(1), 3) << c.line;
        // Busy must be cleared even when the exception leaves Run.
        EXPECT_FALSE(script->Busy);
    }
}

TEST_F(Flags, ArithmeticWithoutAResultAndSignedFlagPartsAreReported) {
    // Unlike the wrapping operators, division reports a result that does not fit: -2147483648 / -1
    // would be 2147483648, one past the largest value. Written without spaces, f1-5 is no
    // subtraction but a malformed flag name. A random maximum of 0 has no remainder to take.
    const char* cases[] = {
        "++set f1 = 5 / 0", "++set f1 = -2147483648 / -1",
        "++set f-1 = 5",    "++set f1 = f-9-9",
        "++set f1 = f1-5",  "++random f-1 6",
        "++random f1 0",    "++if f-1 == 0",
        "<<show_sel f-1",
    };
    for (const char* line : cases) {
        Load({"**s", "++set f1 = 3", line, "++set f2 = 1"});
        EXPECT_THROW(Run("s"), ScriptError) << line;
        EXPECT_EQ(Flag(1), 3) << line;
        // The line after the failing one must not run, so f2 stays 0.
        EXPECT_EQ(Flag(2), 0) << line;
    }
}

TEST_F(Flags, SetWritesTheDebugLog) {
    Exec("++set f10 = 5");
    EXPECT_TRUE(Logged("フラグ・セット前 f10 = 0"));
    EXPECT_TRUE(Logged("フラグ・セット後 f10 = 5"));
}

TEST_F(Flags, ValueExpressions) {
    Flag(7) = 42;
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Empty text counts as 0, and so does xcl_Red, where cl_ is not at the start, instead of
    // raising a conversion error.
    const Case cases[] = {
        {"", 0},        {"f7", 42},   {"F07", 42},  {"cl_White", 0xFFFFFF},  {"cl_yellow", 0xFFFF},
        {"xcl_Red", 0}, {"-12", -12}, {"0x20", 32}, {"cl_Silver", 0xC0C0C0},
    };
    for (const auto& c : cases) EXPECT_EQ(script->GetFlagStatus(c.text), c.value) << c.text;
    script->SetFlagStatus("F0 = 255");
    EXPECT_EQ(Flag(0), 255);
}

TEST_F(Flags, RandomDrawsNeverRepeatTheLastValue) {
    // With maximum 1 every draw is 0, so the no-repeat rule alternates 0 and 1.
    Load({"**s", "++random f1 1"});
    // Starting from 0 fixes the order: the first draw of 0 repeats it and moves up to 1, the next
    // 0 differs from 1 and stands.
    script->Flags.LastRandom = 0;
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 4; ++i) {
        // Rewinds the section so the same loaded line runs again, with the flags and LastRandom
        // kept from the previous pass.
        script->SectionIndex = 0;
        Run("s");
        draws.push_back(Flag(1));
    }
    EXPECT_EQ(draws, (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_TRUE(Logged("ランダム値・セット前 f1 = 0"));
    EXPECT_TRUE(Logged("ランダム値・セット後 f1 = 1"));

    Load({"**s", "++random f1 6"});
    // -1 lies outside the range of draws, so the first comparison cannot fail.
    std::int32_t previous = -1;
    for (int i = 0; i < 20; ++i) {
        script->SectionIndex = 0;
        Run("s");
        EXPECT_NE(Flag(1), previous);
        EXPECT_GE(Flag(1), 0);
        EXPECT_LE(Flag(1), 6);
        previous = Flag(1);
    }
}

TEST_F(Flags, RandomDrawFollowsTheSecondsSeed) {
    // Seeded with the wall clock's second at every draw.
    const std::int64_t second = clock.WallSeconds();
    // No draw here can equal -1, so the no-repeat step stays out of the way and the plain
    // generator value shows.
    script->Flags.LastRandom = -1;
    const std::int32_t value = script->GetRandVal(0, 1000);
    CRandom expected;
    expected.Seed(static_cast<std::uint32_t>(second));
    EXPECT_EQ(value, expected.Next() % 1000);
    EXPECT_EQ(script->Flags.LastRandom, value);
    // Within the same second the next draw steps down (or up from the low bound).
    const std::int32_t next = script->GetRandVal(0, 1000);
    // Reseeding within one second yields the same raw number, which now equals LastRandom. A first
    // draw of 346 would be followed by 345, and a first draw of 0 by 1.
    EXPECT_EQ(next, value > 0 ? value - 1 : value + 1);
    // A negative modulus acts like its absolute value.
    script->Flags.LastRandom = -1;
    EXPECT_EQ(script->GetRandVal(0, -1000), value);
    // A second later the draw starts from the next seed.
    clock.Advance(1000);
    script->Flags.LastRandom = -1;
    CRandom later;
    later.Seed(static_cast<std::uint32_t>(second + 1));
    // Advancing the clock by 1000 moves it one second, hence the seed of second + 1 in the
    // expected generator.
    EXPECT_EQ(script->GetRandVal(0, 1000), later.Next() % 1000);
}

TEST_F(Flags, RandomMaximumIsALiteralOnly) {
    Flag(3) = 2;
    // A maximum that is a word, a flag name or absent raises no error, and the result stays within
    // 0 to 10.
    for (const char* line : {"++random f1 x", "++random f1 f3", "++random f1"}) {
        Exec(line);
        EXPECT_GE(Flag(1), 0) << line;
        EXPECT_LE(Flag(1), 10) << line;
    }
    Exec("++random g1 5");  // not a flag: nothing happens
    EXPECT_EQ(Flag(1), 0);
}
