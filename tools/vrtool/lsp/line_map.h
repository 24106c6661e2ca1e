#pragma once
// One line of a script as the editor shows it and as the lint reads it: the
// protocol counts positions in UTF-16 code units of the editor's text, the
// lint in bytes and Shift_JIS characters of the player's. A map is built per
// line when a position is needed, never for a whole file.

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrtool::lsp {

class LineMap {
public:
    // A line of the editor's text; its bytes are what the player would read
    // once the editor saves it in Shift_JIS.
    static LineMap FromEditor(const QString& line);
    // A line read from a file as the player reads it, shown as an editor set
    // to Shift_JIS shows it.
    static LineMap FromSjis(std::string_view line);

    const std::string& Sjis() const { return sjis_; }
    int Utf16Length() const { return utf16_.empty() ? 0 : utf16_.back(); }

    // Byte offset in the Shift_JIS line of UTF-16 position `utf16` (a
    // position inside a character or past the end takes the character's
    // start or the line's end).
    std::size_t ByteOf(int utf16) const;
    // UTF-16 position of byte `offset` (the start of its character).
    int Utf16OfByte(std::size_t offset) const;
    // UTF-16 position of the lint's 1-based column in Shift_JIS characters.
    int Utf16OfColumn(int column) const;
    // Byte offset of the lint's column.
    std::size_t ByteOfColumn(int column) const;

private:
    // Unit k (one editor character) starts at utf16_[k] and bytes_[k] and
    // holds chars_[k + 1] - chars_[k] Shift_JIS characters; the last entry
    // of each is the line's end.
    std::string sjis_;
    std::vector<int> utf16_;
    std::vector<std::size_t> bytes_;
    std::vector<int> chars_;
};

}  // namespace vrtool::lsp
