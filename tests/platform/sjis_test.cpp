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

TEST(Sjis, FindStartsOnlyAtCharacterBoundaries) {
    // "ソ" = 83 5C, "表" = 95 5C, "ー" = 81 5B, "@" = 40 (a possible second byte).
    const std::string ku = "\x82\x40";  // "ぁ": its second byte is "@"
    struct Case {
        std::string text, needle;
        std::size_t from, expected;
    };
    const Case cases[] = {
        {kSo + kSo + "\\", "\\", 0, 4},         // two second bytes before the real one
        {kSo + "\\" + kSo + "\\", "\\", 3, 5},  // from just past the first hit
        {kSo + "\\", "\\", 1, 2},               // from inside a character
        {ku + "@" + ku, "@", 0, 2},             // "@" both as second byte and alone
        {ku + ku, "@", 0, sjis::npos},
        {"a" + kHyo + kHyo, kHyo, 0, 1},
        {"\x95" + kHyo + kHyo, kHyo, 0, 3},         // 95 95 | 5C | 95 5C: the first 95 5C is split
        {"x\x95" + kHyo + kHyo, "\x5C\x95", 0, 3},  // x | 95 95 | 5C | 95 5C
        {"**a**", "**", 1, 3},
        {"a;b", ";", 3, sjis::npos},
        {"a;b", ";", 4, sjis::npos},  // from past the end
        {"\x81", "\x81", 0, 0},       // a lead byte cut off by the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sjis::Find(c.text, c.needle, c.from), c.expected)
            << testing::PrintToString(c.text) << " from " << c.from;
        if (c.needle.size() == 1) {
            EXPECT_EQ(sjis::Find(c.text, c.needle[0], c.from), c.expected);
        }
    }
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
    EXPECT_EQ(sjis::CharCount("a\x82"), 2u);     // a lead byte cut off by the end counts once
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

TEST(Sjis, PrintableAsciiStandsForItselfBothWays) {
    // Every printable ASCII byte and tab, line feed and return are the same
    // character in Windows-31J, "\\" and "~" included (Shift_JIS proper
    // reads them as yen and overline), also beside double-byte characters.
    std::string all = "\t\n\r";
    for (int byte = 0x20; byte < 0x7F; ++byte) all += static_cast<char>(byte);
    const QString expected = QString::fromLatin1(all.data(), static_cast<qsizetype>(all.size()));
    EXPECT_EQ(sjis::ToQString(all), expected);
    EXPECT_EQ(sjis::ToUtf8(all), all);
    EXPECT_EQ(sjis::FromQString(expected), all);
    EXPECT_EQ(sjis::FromUtf8(all), all);
    EXPECT_EQ(sjis::ToUtf8(all + kHyo + all), all + "表" + all);
    EXPECT_EQ(sjis::FromUtf8(all + "ソ" + all), all + kSo + all);
}

TEST(Sjis, ControlBytesTheCodecSwapsStaySwapped) {
    // The codec trades three control characters (the IBM code page's
    // order); a short cut for plain text must not skip that.
    const struct {
        char byte;
        char16_t unicode;
    } cases[] = {{'\x1A', u'\x1C'}, {'\x1C', u'\x7F'}, {'\x7F', u'\x1A'}};
    for (const auto& c : cases) {
        const std::string text = std::string("a") + c.byte;
        EXPECT_EQ(sjis::ToQString(text), QString(u'a') + QChar(c.unicode)) << int(c.byte);
        EXPECT_EQ(sjis::FromQString(QString(u'a') + QChar(c.unicode)), text) << int(c.byte);
    }
}

TEST(Sjis, EachConversionStartsAfresh) {
    // A text cut after a lead byte, or one the codec cannot map, leaves
    // nothing behind for the next conversion.
    for (const std::string cut : {"a\x82", "\x82", "\xFC"}) {
        SCOPED_TRACE(cut);
        (void)sjis::ToUtf8(cut);
        EXPECT_EQ(sjis::ToUtf8("\x6C\x82\x72"), "lＳ");
        EXPECT_EQ(sjis::ToQString(kHyo), QString::fromUtf8("表"));
    }
    (void)sjis::FromQString(QString(QChar(0xD800)));  // a lone surrogate
    EXPECT_EQ(sjis::FromQString(QString::fromUtf8("ソ表")), kSo + kHyo);
}
