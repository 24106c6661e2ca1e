#pragma once
// Shift_JIS (code page 932) helpers. Script text stays in Shift_JIS bytes all
// through the engine; it is converted only where it meets the screen or the
// file system.

#include "common/platform/text_lines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace vr::sjis {

constexpr std::size_t npos = std::string_view::npos;

// True for the first byte of a double-byte character.
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// True for a byte that can follow a lead byte.
constexpr bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Byte length of the character starting at `pos`: 2 for a lead byte followed
// by a trail byte, else 1 (so "/" and a cut-off lead byte stand alone).
// Inline: every walk over a text's characters asks it for each one.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size()) return 1;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x81) return 1;  // ASCII, most of any text, in one test
    return IsLeadByte(c) && IsTrailByte(static_cast<unsigned char>(text[pos + 1])) ? 2 : 1;
}

// Offset of the first `ch` at a character boundary at or after `from`, or npos.
// The second byte of a double-byte character never matches.
std::size_t Find(std::string_view text, char ch, std::size_t from = 0);

// Offset of the first occurrence of `needle` that starts at a character
// boundary at or after `from`, or npos. An empty needle matches at `from`.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0);

inline bool Contains(std::string_view text, std::string_view needle) { return Find(text, needle) != npos; }

// Offset of the last `ch` at a character boundary, or npos.
std::size_t FindLast(std::string_view text, char ch);

// Number of characters (a double-byte character counts once).
std::size_t CharCount(std::string_view text);

// Conversions at display and file-system boundaries. Bytes that are not valid
// Shift_JIS become U+FFFD; characters Shift_JIS cannot hold become "?".
QString ToQString(std::string_view sjisText);
std::string FromQString(const QString& text);
std::string ToUtf8(std::string_view sjisText);
std::string FromUtf8(std::string_view utf8Text);
// True when both conversions give `text` back unchanged (printable ASCII,
// tab and line breaks): a caller may then use it as it stands.
bool ConvertsUnchanged(std::string_view text);

// True when `lines` hold bytes outside ASCII and every line is valid UTF-8:
// text that was almost surely not written in Shift_JIS.
bool LooksLikeUtf8(const TextLines& lines);

}  // namespace vr::sjis
