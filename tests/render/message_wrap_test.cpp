// Cutting message lines to the message area's width.

#include "common/platform/sjis.h"
#include "engine/render/message_wrap.h"

#include <gtest/gtest.h>

#include <string>

using namespace vr;

namespace {

std::string Sjis(const char* utf8) { return sjis::FromUtf8(utf8); }

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// "漢" (8A BF) has a second byte outside the first-byte ranges; "字" (8E 9A)
// has one inside them, so a byte test at the cut would take it for the
// start of a character.
const std::string kKan = Sjis("漢");
const std::string kJi = Sjis("字");

// The speaker, then `count` lines of `line`.
StringList Lines(const std::string& speaker, const std::string& line, std::size_t count) {
    StringList lines{speaker};
    lines.insert(lines.end(), count, line);
    return lines;
}

struct WrapCase {
    const char* name;
    StringList in;
    StringList out;
};

class WrapMsgLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapMsgLinesTest, CutsAndDrops) {
    StringList lines = GetParam().in;
    WrapMsgLines(lines);
    EXPECT_EQ(lines, GetParam().out);
    // Wrapping what is already wrapped changes nothing (the screen is
    // repainted with the same lines).
    StringList again = lines;
    WrapMsgLines(again);
    EXPECT_EQ(again, lines);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty());
        EXPECT_LE(lines[i].size(), 77u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapMsgLinesTest,
    ::testing::Values(
        WrapCase{"short_lines_stay", {"non", "a", Repeat(kKan, 38)}, {"non", "a", Repeat(kKan, 38)}},
        WrapCase{"thirty_nine_wide", {"Name", Repeat(kKan, 39)}, {"Name", Repeat(kKan, 38), kKan}},
        WrapCase{
            "hundred_wide", {"non", Repeat(kKan, 100)}, {"non", Repeat(kKan, 38), Repeat(kKan, 38), Repeat(kKan, 24)}},
        // A wide character lies across the limit: the cut moves behind it.
        WrapCase{
            "wide_across_limit", {"non", "a" + Repeat(kKan, 40)}, {"non", "a" + Repeat(kKan, 38), Repeat(kKan, 2)}},
        WrapCase{"second_byte_in_lead_range",
                 {"non", "a" + Repeat(kJi, 40)},
                 {"non", "a" + Repeat(kJi, 38), Repeat(kJi, 2)}},
        // A wide character starts exactly at the limit: it goes to the next line.
        WrapCase{"wide_starts_at_limit",
                 {"non", std::string(76, 'x') + kKan + kKan},
                 {"non", std::string(76, 'x'), kKan + kKan}},
        WrapCase{"narrow_run_cut", {"non", std::string(80, 'x')}, {"non", std::string(77, 'x'), "xxx"}},
        WrapCase{"forty_five_narrow_stay", {"non", std::string(45, 'x')}, {"non", std::string(45, 'x')}},
        WrapCase{"empty_line_ends_message", {"non", "a", "", "b"}, {"non", "a"}},
        WrapCase{"empty_after_cut_line",
                 {"non", Repeat(kKan, 39), "", "b", Repeat(kKan, 50)},
                 {"non", Repeat(kKan, 38), kKan}},
        WrapCase{"speaker_never_cut", {Repeat(kKan, 50), "a"}, {Repeat(kKan, 50), "a"}},
        WrapCase{"first_text_line_empty", {"non", "", "b"}, {"non"}},
        // No screen shows more than a few lines: a huge line, or very many,
        // keep kMostWrappedLines.
        WrapCase{"huge_line_keeps_the_most",
                 {"non", Repeat(kKan, 38 * 1000)},
                 Lines("non", Repeat(kKan, 38), kMostWrappedLines)},
        WrapCase{"many_lines_keep_the_most", Lines("non", "a", 1000), Lines("non", "a", kMostWrappedLines)},
        WrapCase{"empty_list", {}, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& test) { return std::string(test.param.name); });

}  // namespace
