/*
 * Fills a TextLines from a StringList, by push_back and by Adopt, then reads it back through
 * indexing, iteration, ToList and equality. Zero bytes, empty lines and double-byte text must all
 * survive, so every line counts by its length. Adopt takes one text plus the end offset of each
 * line, and either takes the whole buffer or leaves no lines.
 */
#include "common/platform/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vr;
using namespace std::string_literals;

TEST(TextLines, HoldsEveryLineAsGiven) {
    // Empty lines, a zero byte inside a line and an empty last line each
    // keep their place and length.
    const StringList given{"**sec1", "", "a\0b"s, "\x82\xA0\x82\xA2", ""};
    const TextLines lines(given);
    ASSERT_EQ(lines.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(lines[i], given[i]) << i;
    EXPECT_EQ(lines.front(), "**sec1");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines.ToList(), given);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 2);

    TextLines built;
    for (const std::string& line : given) ASSERT_TRUE(built.push_back(line));
    EXPECT_EQ(built, lines);
    built.clear();
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(built, TextLines());
}

TEST(TextLines, AdoptTakesABufferWithRisingEnds) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::uint32_t> ends;
        bool taken;
        StringList lines;
    };
    // Ends {2, 2, 5} over "abcde" cut it at 0-2, 2-2 and 2-5: "ab", an empty line, "cde".
    const Case cases[] = {
        {"lines and an empty one", "abcde", {2, 2, 5}, true, {"ab", "", "cde"}},
        {"bytes after the last line are dropped", "abcXX", {1, 3}, true, {"a", "bc"}},
        {"no lines", "", {}, true, {}},
        {"an end past the text", "abc", {2, 4}, false, {}},
        {"falling ends", "abc", {2, 1, 3}, false, {}},
    };
    for (const Case& c : cases) {
        // The old line shows that a refused Adopt empties the list too.
        TextLines lines{"old"};
        EXPECT_EQ(lines.Adopt(c.text, c.ends), c.taken) << c.what;
        EXPECT_EQ(lines.ToList(), c.lines) << c.what;
        if (c.taken) {
            EXPECT_EQ(lines, TextLines(c.lines)) << c.what;
        }
    }
}
