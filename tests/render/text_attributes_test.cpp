// Text attribute records: the CharSet grammar, the colour numbers, the
// table of fifteen records and its bounds.

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/platform/text_field.h"
#include "engine/render/font_color_table.h"
#include "engine/render/font_faces.h"
#include "engine/script/TVrScript.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using namespace vr;

namespace {

std::string Sjis(const char* utf8) { return sjis::FromUtf8(utf8); }

std::string Face(const tagDRAWTEXTINFO& r) { return std::string(GetText(r.FontName)); }

// The record a single CharSet value defines.
tagDRAWTEXTINFO Parse(const std::string& value) {
    // A new script holds no records, so the parsed value becomes record 0 and brings the count to
    // 1.
    TVrScript script;
    script.GetDrawTextAttribute(value.c_str());
    // This has to be EXPECT: a fatal ASSERT returns without a value, so it does not compile in a
    // function that returns a record.
    EXPECT_EQ(script.Sprite.DrawTextInfoCount, 1) << value;
    return script.Sprite.DrawTextInfo[0];
}

// Taking the arrays by reference keeps their extent, so sizeof covers the whole table rather than
// a pointer. The comparison includes any padding bytes, which is why the caller makes its copy
// with memcpy.
bool SameBytes(const tagDRAWTEXTINFO (&a)[TVrSprite::kDrawTextInfoSize],
               const tagDRAWTEXTINFO (&b)[TVrSprite::kDrawTextInfoSize]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

}  // namespace

TEST(CharSet, FieldsInOrder) {
    // Colours keep red in the low byte: number 13 is 0x0000FF here and comes out as pure red in
    // the drawing tests.
    struct Case {
        std::string value;
        std::string face;
        std::int32_t size;
        std::uint8_t bold, italic;
        std::uint32_t color, select;
        std::int32_t left, top;
    };
    const std::string mincho = Sjis("ＭＳ 明朝");
    const std::string gothic = Sjis("ＭＳ ゴシック");
    // Commas and semicolons both separate fields and a run of them counts as one, so "a;;;;12;;1"
    // holds three fields: face a, size 12, bold 1. A number is read up to the first character that
    // does not fit: " +14pt" gives 14, "7x" gives 7 and therefore bold, while "x1" and "0x30" give
    // 0. Values beyond 32 bits stop at INT_MAX or INT_MIN.
    const Case cases[] = {
        {mincho + ";16;1;0;3;13;20;360", mincho, 16, 1, 0, 0x808080, 0x0000FF, 20, 360},
        {",,,", gothic, 12, 0, 0, 0xFFFFFF, 0, 0, 0},  // all defaults
        {"", gothic, 12, 0, 0, 0xFFFFFF, 0, 0, 0},
        {mincho + ",,16", mincho, 16, 0, 0, 0xFFFFFF, 0, 0, 0},  // empty fields do not count
        {"a;;;;12;;1", "a", 12, 1, 0, 0xFFFFFF, 0, 0, 0},
        {"F;10;0;0;17;17", "F", 10, 0, 0, 0xFFFFFF, 0, 0, 0},  // black text turns white, black highlight stays
        {"F;10;0;0;16;17", "F", 10, 0, 0, 0x00FFFF, 0, 0, 0},
        {"F;0;2;-1;0;1", "F", 12, 1, 1, 0xFFFFFF, 0xFFFF00, 0, 0},  // size 0 is the default; any non-zero is set
        {"Face With Spaces;14", "Face With Spaces", 14, 0, 0, 0xFFFFFF, 0, 0, 0},
        {"F; +14pt;  7x;x1;  6 ;7;-20;0x30", "F", 14, 1, 0, 0x008000, 0x00FF00, -20, 0},  // leading integers
        {"F;1;0;0;2;4;5;6;7;8;9", "F", 1, 0, 0, 0xFF0000, 0xFF00FF, 5, 6},                // fields after 8 ignored
        {"F;99999999999;0;0;0;17;-99999999999;2147483647", "F", INT_MAX, 0, 0, 0xFFFFFF, 0, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        const tagDRAWTEXTINFO r = Parse(c.value);
        EXPECT_EQ(Face(r), c.face) << c.value;
        EXPECT_EQ(r.FontSize, c.size) << c.value;
        EXPECT_EQ(r.Bold, c.bold) << c.value;
        EXPECT_EQ(r.Italic, c.italic) << c.value;
        EXPECT_EQ(r.Color, c.color) << c.value;
        EXPECT_EQ(r.SelectColor, c.select) << c.value;
        EXPECT_EQ(r.Left, c.left) << c.value;
        EXPECT_EQ(r.Top, c.top) << c.value;
        // Parsing fills Left and Top but leaves the rectangle empty; measuring or drawing text
        // sets it later.
        EXPECT_EQ(r.TextRect, Rect{}) << c.value;
    }
}

TEST(CharSet, ColourNumbersOutsideTheTableReadAsNoColour) {
    // The last valid number is 17, so 18 is the first one past the table. A refused number yields
    // 0, which the text colour then replaces with white and the highlight keeps.
    for (const char* id : {"18", "-1", "2147483647", "-2147483648", "99999999999"}) {
        const tagDRAWTEXTINFO r = Parse(std::string("F;10;0;0;") + id + ";" + id);
        EXPECT_EQ(r.Color, 0xFFFFFFu) << id;  // the default text colour
        EXPECT_EQ(r.SelectColor, 0u) << id;
    }
}

TEST(CharSet, LongFaceNamesAreCutToTheField) {
    EXPECT_EQ(Face(Parse(std::string(300, 'f') + ";10")), std::string(259, 'f'));
    // A double-byte character that would be split is left out whole.
    const std::string kana = Sjis("ア");
    const std::string face = std::string(258, 'f') + kana;
    // The name is 260 bytes long. A plain cut at 259 would keep the lead byte of the kana without
    // its trail byte, so the result stops at 258.
    EXPECT_EQ(Face(Parse(face + ";10")), std::string(258, 'f'));
}

TEST(CharSet, FontColorTableByNumber) {
    TVrSprite sprite;
    // Some colours occur twice, such as 0x808080 at 3 and 5, so a colour does not identify its
    // number.
    const std::uint32_t expected[kFontColorCount] = {0xFFFFFF, 0xFFFF00, 0xFF0000, 0x808080, 0xFF00FF, 0x808080,
                                                     0x008000, 0x00FF00, 0xC0C0C0, 0x000080, 0x800000, 0x008080,
                                                     0x800080, 0x0000FF, 0xC0C0C0, 0x808000, 0x00FFFF, 0x000000};
    for (std::int32_t id = 0; id < kFontColorCount; ++id) {
        // The filler value shows that the output argument is really written, also for the refused
        // numbers below, where it must become 0.
        std::uint32_t color = 0xDEADBEEF;
        EXPECT_EQ(sprite.SetFontColorByID(id, color), expected[id]) << id;
        EXPECT_EQ(color, expected[id]) << id;
    }
    for (std::int32_t id : {-1, 18, INT_MIN, INT_MAX}) {
        std::uint32_t color = 0xDEADBEEF;
        EXPECT_EQ(sprite.SetFontColorByID(id, color), 0u) << id;
        EXPECT_EQ(color, 0u) << id;
    }
}

TEST(CharSet, SysCfgLinesDefineRecordsInOrderAndTheFifteenthIsIgnored) {
    vrtest::TempDir game;
    // The folder must be set before LoadGameConfig runs, because the configuration is read from
    // there.
    TVrSystem::SetProgramFolder(game.path().string());
    std::string cfg = "AppName=T\r\n";
    for (int i = 1; i <= 16; ++i) cfg += "CharSet=Face" + std::to_string(i) + ";" + std::to_string(10 + i) + "\r\n";
    game.Write("SYSCFG.TXT", cfg);

    TVrScript script;
    script.LoadGameConfig();
    // Sixteen lines are offered and fourteen kept, so the last record is Face14 with size 24. One
    // slot of the fifteen stays free, which keeps index 14 = count inside the table.
    ASSERT_EQ(script.Sprite.DrawTextInfoCount, 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Face(script.Sprite.DrawTextInfo[i]), "Face" + std::to_string(i + 1));
        EXPECT_EQ(script.Sprite.DrawTextInfo[i].FontSize, 11 + i);
    }
    // Record 14 is the undefined one, all zero.
    const tagDRAWTEXTINFO zero;
    EXPECT_EQ(std::memcmp(&script.Sprite.DrawTextInfo[14], &zero, sizeof zero), 0);
    // Starting from a non-empty rectangle proves that the call overwrites it with the empty one of
    // record 14.
    Rect rect{1, 2, 3, 4};
    EXPECT_TRUE(script.Sprite.GetDrawTextRect(14, rect));
    EXPECT_EQ(rect, Rect{});
}

TEST(TextRecords, IndicesOutsideTheDefinedRecordsReadAndWriteNothing) {
    TVrScript script;
    TVrSprite& sprite = script.Sprite;
    for (int i = 0; i < 3; ++i) script.GetDrawTextAttribute(("F;12;0;0;1;2;" + std::to_string(i) + ";0").c_str());
    // All fifteen slots get a rectangle that contains the point (i, i). The hit test for index 4
    // at (4, 4) can therefore fail only because of the index check, not because the rectangle is
    // empty.
    for (int i = 0; i < TVrSprite::kDrawTextInfoSize; ++i) sprite.DrawTextInfo[i].TextRect = {i, i, i + 10, i + 10};
    tagDRAWTEXTINFO before[TVrSprite::kDrawTextInfoSize];
    std::memcpy(before, sprite.DrawTextInfo, sizeof before);

    // With three records defined, 4 is the first refused index, 14 is the last slot of the table
    // and 15 lies past its end.
    for (std::int32_t index : {-1, 4, 14, 15, 1000, INT_MAX, INT_MIN}) {
        Rect rect{7, 7, 7, 7};
        EXPECT_FALSE(sprite.GetDrawTextRect(index, rect)) << index;
        EXPECT_EQ(rect, (Rect{7, 7, 7, 7})) << index;
        sprite.SetDrawTextRectOffset(index, 5, 5);
        EXPECT_FALSE(script.CheckDrawTextRect(index, QPoint(index, index))) << index;
    }
    EXPECT_TRUE(SameBytes(sprite.DrawTextInfo, before));

    // Index 3 = DrawTextInfoCount: the undefined record is accepted.
    Rect rect;
    EXPECT_TRUE(sprite.GetDrawTextRect(3, rect));
    EXPECT_EQ(rect, (Rect{3, 3, 13, 13}));
    sprite.SetDrawTextRectOffset(3, 0, 100);
    EXPECT_EQ(sprite.DrawTextInfo[3].TextRect, (Rect{3, 103, 13, 113}));
}

TEST(TextRecords, OffsetsHoldAtTheEndsOfTheRange) {
    TVrSprite sprite;
    // Each edge is limited on its own: Left would pass INT_MAX by 5 and Top would fall 5 below
    // INT_MIN, so both stop at the limit, while Bottom lands exactly on INT_MIN. The rectangle
    // loses its size instead of wrapping round.
    sprite.DrawTextInfo[0].TextRect = {INT_MAX - 5, INT_MIN + 5, INT_MAX, INT_MIN + 10};
    sprite.SetDrawTextRectOffset(0, 10, -10);
    EXPECT_EQ(sprite.DrawTextInfo[0].TextRect, (Rect{INT_MAX, INT_MIN, INT_MAX, INT_MIN}));
}

TEST(TextRecords, FreeForgetsTheCountButNotTheRecords) {
    TVrScript script;
    script.GetDrawTextAttribute("A;10");
    script.GetDrawTextAttribute("B;20");
    script.Sprite.FreeDrawTextAttribute();
    EXPECT_EQ(script.Sprite.DrawTextInfoCount, 0);
    // An index equal to the count is accepted, so with the count at 0 index 0 still answers and
    // index 1 does not. The next definition overwrites slot 0 and leaves B in slot 1.
    Rect rect;
    EXPECT_TRUE(script.Sprite.GetDrawTextRect(0, rect));
    EXPECT_FALSE(script.Sprite.GetDrawTextRect(1, rect));
    script.GetDrawTextAttribute("C;30");
    EXPECT_EQ(Face(script.Sprite.DrawTextInfo[0]), "C");
    EXPECT_EQ(Face(script.Sprite.DrawTextInfo[1]), "B");
}
