#include "common/platform/sjis.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vr;

namespace {
// "ソ" (0x83 0x5C) and "表" (0x95 0x5C) end in the byte of "\\"; "ー" is 0x81 0x5B.
const std::string kSo = "\x83\x5C";
const std::string kHyo = "\x95\x5C";
}  // namespace

TEST(Sjis, SecondByteNeverMatches) {
    const std::string text = kSo + "a\\b" + kHyo;
    EXPECT_EQ(sjis::Find(text, '\\'), 3u);
    EXPECT_EQ(sjis::FindLast(text, '\\'), 3u);
    EXPECT_EQ(sjis::Find(kSo + kHyo, '\\'), sjis::npos);
    // "\x5C\x95" spans two characters and is no match.
    EXPECT_EQ(sjis::Find(kSo + kHyo, std::string("\x5C\x95")), sjis::npos);
    EXPECT_EQ(sjis::Find("a**b", "**"), 1u);
    EXPECT_EQ(sjis::Find("a**b", "**", 2), sjis::npos);
    EXPECT_EQ(sjis::Find("ab", ""), 0u);
}

TEST(Sjis, SemicolonInsideDoubleByteCharacterIsNoComment) {
    // 0x81 0x3B is not a valid character, so ";" stands alone; 0x82 0xA0 is "あ".
    EXPECT_EQ(sjis::Find("\x81;x", ';'), 1u);
    EXPECT_EQ(sjis::Find("\x82\xA0;", ';'), 2u);
}

TEST(Sjis, CharCount) {
    EXPECT_EQ(sjis::CharCount(""), 0u);
    EXPECT_EQ(sjis::CharCount("abc"), 3u);
    EXPECT_EQ(sjis::CharCount(kSo + "a" + kHyo), 3u);
    EXPECT_EQ(sjis::CharCount("a\x82"), 2u);  // a lead byte cut off by the end counts once
    EXPECT_EQ(sjis::CharCount("\xB1\xB2"), 2u);  // half-width katakana are single bytes
}

TEST(Sjis, ConvertsBothWays) {
    const std::string gothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック
    EXPECT_EQ(sjis::ToUtf8(gothic), "ＭＳ ゴシック");
    EXPECT_EQ(sjis::FromUtf8("ＭＳ ゴシック"), gothic);
    EXPECT_EQ(sjis::ToQString(kHyo), QString::fromUtf8("表"));
    EXPECT_EQ(sjis::FromQString(QString::fromUtf8("ソ表")), kSo + kHyo);
    // Windows-31J maps 0x81 0x60 to the full-width tilde.
    EXPECT_EQ(sjis::ToUtf8("\x81\x60"), "～");
    EXPECT_EQ(sjis::ToUtf8("plain ASCII"), "plain ASCII");
}
