// UTF-16 positions of the editor against Shift_JIS bytes and characters of
// the player, for the kinds of characters scripts hold.

#include "tools/vrtool/lsp/line_map.h"

#include "common/platform/sjis.h"

#include <gtest/gtest.h>

using vrtool::lsp::LineMap;

namespace {

struct MapCase {
    const char* utf8;  // the line
    int utf16;         // a position in it
    std::size_t byte;  // the byte it stands on in Shift_JIS
    int column;        // and the lint's 1-based column there
};

const MapCase kCases[] = {
    {"abc", 2, 2, 3},   {"表x", 1, 2, 2},  // 0x95 0x5C: the trail byte is "\" in ASCII
    {"ソ表x", 2, 4, 3},                    // two 5C trail bytes before
    {"ｶﾅx", 2, 2, 3},                      // half-width katakana, one byte each
    {"😀x", 2, 2, 2},                       // outside Shift_JIS: one double-byte character for the pair
    {"a　b", 2, 3, 3},                     // ideographic space
};

TEST(LineMap, EditorPositionsToShiftJisAndBack) {
    for (const MapCase& c : kCases) {
        SCOPED_TRACE(c.utf8);
        const LineMap map = LineMap::FromEditor(QString::fromUtf8(c.utf8));
        EXPECT_EQ(map.ByteOf(c.utf16), c.byte);
        EXPECT_EQ(map.Utf16OfByte(c.byte), c.utf16);
        EXPECT_EQ(map.Utf16OfColumn(c.column), c.utf16);
        EXPECT_EQ(map.ByteOfColumn(c.column), c.byte);
        EXPECT_EQ(map.Sjis(), vr::sjis::FromUtf8(c.utf8));
    }
}

TEST(LineMap, FileLinesMapAsTheEditorShowsThem) {
    for (const MapCase& c : kCases) {
        if (std::string(c.utf8).starts_with("😀")) continue;  // not in any Shift_JIS file
        SCOPED_TRACE(c.utf8);
        const LineMap map = LineMap::FromSjis(vr::sjis::FromUtf8(c.utf8));
        EXPECT_EQ(map.Utf16OfByte(c.byte), c.utf16);
        EXPECT_EQ(map.Utf16OfColumn(c.column), c.utf16);
    }
    // A lead byte without its second byte stands alone.
    const LineMap broken = LineMap::FromSjis("a\x95");
    EXPECT_EQ(broken.Utf16Length(), 2);
}

TEST(LineMap, PositionsInsideACharacterOrPastTheEndAreClamped) {
    const LineMap map = LineMap::FromEditor(QString::fromUtf8("😀表"));
    EXPECT_EQ(map.ByteOf(1), 0u) << "inside the surrogate pair: its start";
    EXPECT_EQ(map.ByteOf(99), map.Sjis().size());
    EXPECT_EQ(map.Utf16OfColumn(99), 3);
    EXPECT_EQ(map.ByteOf(-5), 0u);
}

}  // namespace
