/*
 * Builds tables that tie each character of a line to its UTF-16 position, its byte and its
 * Shift_JIS character count, then converts positions by searching them. The tables have equal
 * length, start at 0 and end with an entry for the line's end. Each lookup takes the last entry at
 * or below the value asked for, so stepping back one from upper_bound stays inside the table.
 */
#include "tools/vrtool/lsp/line_map.h"

#include "common/platform/sjis.h"

#include <algorithm>

namespace vrtool::lsp {

namespace {

// UTF-16 length of the code point that starts at `i`.
int CodePointLength(const QString& text, qsizetype i) {
    // A surrogate without its partner counts as one unit, so the walks still move on.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

LineMap LineMap::FromEditor(const QString& line) {
    LineMap map;
    map.sjis_ = vr::sjis::FromQString(line);
    // Most lines convert one character to one Shift_JIS character: walk both
    // at once. Where the counts disagree (a character the encoder writes
    // otherwise), convert character by character.
    bool parallel = true;
    std::size_t at = 0;
    int chars = 0;
    for (qsizetype i = 0; i < line.size();) {
        const int units = CodePointLength(line, i);
        // The bytes ran out before the editor's text, so the encoder wrote fewer characters than
        // the line has.
        if (at >= map.sjis_.size()) {
            parallel = false;
            break;
        }
        map.utf16_.push_back(static_cast<int>(i));
        map.bytes_.push_back(at);
        map.chars_.push_back(chars++);
        at += vr::sjis::CharLength(map.sjis_, at);
        i += units;
    }
    // The walk counts only when both sides end together. For "aあb" the tables are utf16_ 0 1 2 3,
    // bytes_ 0 1 3 4 and chars_ 0 1 2 3.
    if (parallel && at == map.sjis_.size()) {
        map.utf16_.push_back(static_cast<int>(line.size()));
        map.bytes_.push_back(at);
        map.chars_.push_back(chars);
        return map;
    }
    // The half-built tables are dropped before the slower walk fills them anew.
    map.utf16_.clear();
    map.bytes_.clear();
    map.chars_.clear();
    std::string bytes;
    chars = 0;
    for (qsizetype i = 0; i < line.size();) {
        const int units = CodePointLength(line, i);
        map.utf16_.push_back(static_cast<int>(i));
        map.bytes_.push_back(bytes.size());
        map.chars_.push_back(chars);
        const std::string one = vr::sjis::FromQString(line.mid(i, units));
        bytes += one;
        // One editor character may become several Shift_JIS characters. If the first becomes
        // three, chars_ starts 0, 3, and columns 1 to 3 all lead to it.
        chars += static_cast<int>(vr::sjis::CharCount(one));
        i += units;
    }
    map.utf16_.push_back(static_cast<int>(line.size()));
    map.bytes_.push_back(bytes.size());
    map.chars_.push_back(chars);
    // The offsets were counted in the joined pieces, so those pieces must be the line that Sjis
    // gives out.
    map.sjis_ = std::move(bytes);
    return map;
}

LineMap LineMap::FromSjis(std::string_view line) {
    LineMap map;
    map.sjis_ = std::string(line);
    int utf16 = 0;
    int chars = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = vr::sjis::CharLength(line, i);
        map.utf16_.push_back(utf16);
        map.bytes_.push_back(i);
        map.chars_.push_back(chars++);
        const auto c = static_cast<unsigned char>(line[i]);
        // ASCII needs no decoder; anything else is decoded as the editor
        // decodes it (an invalid byte becomes one replacement character).
        utf16 += c < 0x80 ? 1 : std::max<int>(1, static_cast<int>(vr::sjis::ToQString(line.substr(i, length)).size()));
        // CharLength sets the step, so a two-byte character is one unit in all three tables.
        i += length;
    }
    map.utf16_.push_back(utf16);
    map.bytes_.push_back(line.size());
    map.chars_.push_back(chars);
    return map;
}

std::size_t LineMap::ByteOf(int utf16) const {
    // For a line of one surrogate pair and "b", utf16_ is 0 2 3: position 1 falls back to the
    // pair's start. A negative position counts as 0, and one past the end gives the line's byte
    // length.
    const auto it = std::upper_bound(utf16_.begin(), utf16_.end(), std::max(utf16, 0));
    return bytes_[static_cast<std::size_t>(it - utf16_.begin()) - 1];
}

int LineMap::Utf16OfByte(std::size_t offset) const {
    const auto it = std::upper_bound(bytes_.begin(), bytes_.end(), offset);
    return utf16_[static_cast<std::size_t>(it - bytes_.begin()) - 1];
}

int LineMap::Utf16OfColumn(int column) const {
    // Columns count from 1 and the table from 0. In "aあb" column 3 looks up 2 and gives UTF-16
    // position 2; columns below 1 give the line's start.
    const auto it = std::upper_bound(chars_.begin(), chars_.end(), std::max(column - 1, 0));
    return utf16_[static_cast<std::size_t>(it - chars_.begin()) - 1];
}

std::size_t LineMap::ByteOfColumn(int column) const {
    // The search is that of Utf16OfColumn, read from bytes_ instead: column 3 of "aあb" is byte 3.
    const auto it = std::upper_bound(chars_.begin(), chars_.end(), std::max(column - 1, 0));
    return bytes_[static_cast<std::size_t>(it - chars_.begin()) - 1];
}

}  // namespace vrtool::lsp
