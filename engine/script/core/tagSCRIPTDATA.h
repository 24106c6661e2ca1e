#pragma once
#include "common/platform/text_lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vr {

// The most bytes of a header's text a section keeps; the rest is cut off,
// even within a double-byte character.
inline constexpr std::size_t kMaxSectionHeader = 64;
// Where a header's text starts in its line: after the "**".
inline constexpr std::size_t kSectionHeaderStart = 2;

// One section of a loaded script, as found in its index. Its header is the
// line before StartLine; the header's text is not copied but read from the
// lines with SectionHeader().
struct tagSCRIPTDATA {
    std::int32_t StartLine;     // first line after the header
    std::int32_t EndLine;       // the next header, or the line count (exclusive)
    std::int32_t LineCount;     // EndLine - StartLine
    std::uint8_t HeaderLength;  // bytes of header text kept, 1 to kMaxSectionHeader
};

// The header text of `record` in the lines its index was built from: the
// first token names the section; the whole text becomes line 0 of the
// message lines.
inline std::string_view SectionHeader(std::string_view headerLine, const tagSCRIPTDATA& record) {
    return headerLine.substr(kSectionHeaderStart, record.HeaderLength);
}
inline std::string_view SectionHeader(const TextLines& lines, const tagSCRIPTDATA& record) {
    return SectionHeader(lines[static_cast<std::size_t>(record.StartLine) - 1], record);
}

}  // namespace vr
