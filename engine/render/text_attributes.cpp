// The text attribute records: the CharSet parser and the record operations.

#include "common/platform/text_field.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/clamped_sum.h"
#include "engine/render/font_color_table.h"
#include "engine/render/font_faces.h"
#include "common/platform/string_list.h"
#include "common/system/TVrSystem.h"

#include <cctype>
#include <climits>
#include <string>

namespace vr {

namespace {

// The number a field starts with, as atol reads it: blanks, a sign, the
// decimal digits up to the first other character; 0 without digits. Values
// beyond 32 bits are held at the nearest end instead of wrapping.
std::int32_t LeadingInteger(const std::string& field) {
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // Stops before a long run of digits can overflow the 64-bit value. The bound is one above
        // INT_MAX so that -2147483648 still comes through exactly; 9999999999 ends the loop and is
        // then held at INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t kCharSetFields = 8;

}  // namespace

// Splits the value into up to eight fields and fills a record from them by position. A missing or
// empty field leaves the record's zero default: the fields F, 24, an empty one and 1 give size 24,
// not bold, italic. SetDrawTextAttribute later replaces an empty face, a size of 0 and a text
// colour of 0.
tagDRAWTEXTINFO ParseTextAttribute(const TVrSprite& sprite, const char* value) {
    StringList fields;
    TVrSystem().DivideArgs(kAttrDelims, value, fields, kCharSetFields);

    tagDRAWTEXTINFO record;
    auto field = [&](std::size_t n) -> const std::string* {
        return n < fields.size() && !fields[n].empty() ? &fields[n] : nullptr;
    };
    if (const std::string* face = field(0)) SetText(record.FontName, *face);
    if (const std::string* size = field(1)) record.FontSize = LeadingInteger(*size);
    if (const std::string* bold = field(2)) record.Bold = LeadingInteger(*bold) != 0;
    if (const std::string* italic = field(3)) record.Italic = LeadingInteger(*italic) != 0;
    if (const std::string* color = field(4)) sprite.SetFontColorByID(LeadingInteger(*color), record.Color);
    if (const std::string* select = field(5)) sprite.SetFontColorByID(LeadingInteger(*select), record.SelectColor);
    if (const std::string* left = field(6)) record.Left = LeadingInteger(*left);
    if (const std::string* top = field(7)) record.Top = LeadingInteger(*top);
    return record;
}

std::uint32_t TVrSprite::SetFontColorByID(std::int32_t id, std::uint32_t& color) const {
    // An unknown number reads as no colour at all: the record's defaults
    // then apply (white text, black highlight).
    color = id >= 0 && id < kFontColorCount ? FontColorTable[id] : 0;
    return color;
}

void TVrSprite::SetDrawTextAttribute(const tagDRAWTEXTINFO& record) {
    // Stops one short of the table, so the record just after the last stored one still exists for
    // DefinedTextRecord. Further records are dropped without notice.
    if (DrawTextInfoCount >= kDrawTextInfoSize - 1) return;
    tagDRAWTEXTINFO& stored = DrawTextInfo[DrawTextInfoCount];
    stored = record;
    SetText(stored.FontName, GetText(record.FontName));
    if (stored.FontName[0] == '\0') SetText(stored.FontName, kDefaultFontName);
    if (stored.FontSize == 0) stored.FontSize = kDefaultFontSize;
    // 0 stands for no colour given, so text asked for in pure black gets the table's first colour
    // too. SelectColor has no such replacement and stays 0.
    if (stored.Color == 0) stored.Color = FontColorTable[0];
    ++DrawTextInfoCount;
}

// Only the count goes back; the old contents stay in the table until new records overwrite them.
void TVrSprite::FreeDrawTextAttribute() { DrawTextInfoCount = 0; }

// An index equal to the count is accepted: with three records stored, 0 to 3 are valid and 4 gives
// null.
tagDRAWTEXTINFO* TVrSprite::DefinedTextRecord(std::int32_t index) {
    if (index < 0 || index > DrawTextInfoCount || index >= kDrawTextInfoSize) return nullptr;
    return &DrawTextInfo[index];
}

const tagDRAWTEXTINFO* TVrSprite::DefinedTextRecord(std::int32_t index) const {
    // Casting const away only shares the range check; the other overload changes nothing, and the
    // result is const again.
    return const_cast<TVrSprite*>(this)->DefinedTextRecord(index);
}

bool TVrSprite::GetDrawTextRect(std::int32_t index, Rect& rect) const {
    const tagDRAWTEXTINFO* record = DefinedTextRecord(index);
    // On failure the caller's rectangle is left untouched.
    if (record == nullptr) return false;
    rect = record->TextRect;
    return true;
}

void TVrSprite::SetDrawTextRectOffset(std::int32_t index, std::int32_t dx, std::int32_t dy) {
    tagDRAWTEXTINFO* record = DefinedTextRecord(index);
    if (record == nullptr) return;
    Rect& r = record->TextRect;
    // Only the remembered rectangle moves; the record's own Left and Top, where SetDrawTextRect
    // places the text, stay the same.
    r = {ClampedSum(r.Left, dx), ClampedSum(r.Top, dy), ClampedSum(r.Right, dx), ClampedSum(r.Bottom, dy)};
}

}  // namespace vr
