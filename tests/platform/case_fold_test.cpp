#include "common/platform/case_fold.h"
#include "common/platform/sjis.h"
#include "tests/support/name_pairs.h"

#include <gtest/gtest.h>

using namespace vr;

// Each pair compares alike in Shift_JIS (folded or compared in place) and
// in UTF-8: a name found one way is found the other.
TEST(CaseFold, NamePairsCompareAlikeInShiftJisAndUtf8) {
    for (const vrtest::NamePair& pair : vrtest::NamePairs()) {
        SCOPED_TRACE(pair.why);
        const std::string a = sjis::FromUtf8(pair.first), b = sjis::FromUtf8(pair.second);
        ASSERT_EQ(sjis::ToUtf8(a), pair.first);
        ASSERT_EQ(sjis::ToUtf8(b), pair.second);
        EXPECT_EQ(sjis::EqualsNoCase(a, b), pair.same);
        EXPECT_EQ(sjis::FoldCase(a) == sjis::FoldCase(b), pair.same);
        EXPECT_EQ(utf8::FoldCase(pair.first) == utf8::FoldCase(pair.second), pair.same);
        EXPECT_TRUE(sjis::EqualsNoCase(a, a));
    }
}

TEST(CaseFold, OnlyAsciiLettersThatStartACharacterFold) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"OPN.GCS", "opn.gcs"},
        {"\x83\x41", "\x83\x41"},      // ア keeps its trail byte
        {"A\x83\x41Z", "a\x83\x41z"},  // letters around it fold
        {"\x95\x5C"
         "A",
         "\x95\x5C"
         "a"},  // 表 then a letter
        {"\xB1"
         "A",
         "\xB1"
         "a"},               // ｱ is one byte
        {"x\x83", "x\x83"},  // a lead byte cut off at the end stands alone
        {"\x83"
         "A"
         "\x83",
         "\x83"
         "A"
         "\x83"},  // "A" is the lead byte's trail
        {"\x83\x0A"
         "A",
         "\x83\x0A"
         "a"},  // no trail byte after the lead: the letter starts a character
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sjis::FoldCase(c.text), c.folded);
        EXPECT_TRUE(sjis::EqualsNoCase(c.text, c.folded));
    }
    EXPECT_FALSE(
        sjis::EqualsNoCase("\x83"
                           "A",
                           "\x83"
                           "a"));
    EXPECT_FALSE(sjis::EqualsNoCase("abc", "ab"));
    EXPECT_EQ(utf8::FoldCase("ÄbC表"), "Äbc表");  // only ASCII
}

TEST(CaseFold, TellsUtf8FromShiftJisBytes) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"Opn.GCS", true},
        {"ア.txt", true},
        {"表示", true},
        {sjis::FromUtf8("ア.txt"), false},
        {sjis::FromUtf8("表示"), false},
        {"\xE3\x82", false},      // cut short
        {"\xC0\xAF", false},      // overlong "/"
        {"\xED\xA0\x80", false},  // a surrogate
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::IsValid(c.text), c.valid) << sjis::ToUtf8(c.text);
}
