/*
 * Fills and replaces the one text buffer and its list of line ends. Lines enter singly through
 * push_back or whole through Adopt, and both keep the ends rising and within kMaxBytes.
 */
#include "common/platform/text_lines.h"

#include <algorithm>

namespace vr {

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) push_back(line);
}

TextLines::TextLines(const StringList& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    text_.reserve(std::min(bytes, kMaxBytes));
    ends_.reserve(lines.size());
    for (const std::string& line : lines) push_back(line);
}

void TextLines::clear() {
    // Released, not only emptied: the buffer of a large script is megabytes.
    std::string().swap(text_);
    std::vector<std::uint32_t>().swap(ends_);
}

bool TextLines::push_back(std::string_view line) {
    // Subtracting cannot wrap, as text_ never grows past kMaxBytes; adding the two sizes could.
    if (line.size() > kMaxBytes - text_.size()) return false;
    text_ += line;
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    return true;
}

bool TextLines::Adopt(std::string text, std::vector<std::uint32_t> ends) {
    clear();
    // Once the ends are known to be sorted, checking the last one bounds them all. Ends {3, 3, 7}
    // give lines of 3, 0 and 4 bytes.
    if (text.size() > kMaxBytes || !std::is_sorted(ends.begin(), ends.end()) ||
        (!ends.empty() && ends.back() > text.size()))
        return false;
    text_ = std::move(text);
    text_.resize(ends.empty() ? 0 : ends.back());  // no bytes beyond the last line
    ends_ = std::move(ends);
    // With 1000 bytes of text, a capacity of 1300 is cut, 1200 is kept.
    if (text_.capacity() - text_.size() > text_.size() / 4) text_.shrink_to_fit();
    if (ends_.capacity() - ends_.size() > ends_.size() / 4) ends_.shrink_to_fit();
    return true;
}

StringList TextLines::ToList() const {
    StringList out;
    out.reserve(size());
    for (std::string_view line : *this) out.emplace_back(line);
    return out;
}

}  // namespace vr
