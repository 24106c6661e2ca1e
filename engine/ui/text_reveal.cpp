/*
 * Paces a message by a character count: RevealChars gives the total, CharsAfter turns elapsed time
 * into a count up to it, and RevealedLines cuts the lines there.
 */
#include "engine/ui/text_reveal.h"

#include "common/platform/sjis.h"

#include <algorithm>

namespace vr::ui {

std::size_t RevealChars(const StringList& lines) {
    std::size_t chars = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) chars += sjis::CharCount(lines[i]);
    return chars;
}

StringList RevealedLines(const StringList& lines, std::size_t chars) {
    StringList out;
    if (lines.empty()) return out;
    out.push_back(lines[0]);
    std::size_t left = chars;
    for (std::size_t i = 1; i < lines.size() && left > 0; ++i) {
        const std::string& line = lines[i];
        std::size_t pos = 0;
        while (pos < line.size() && left > 0) {
            pos += sjis::CharLength(line, pos);
            --left;
        }
        // The min keeps the cut inside the line should the last step pass its end.
        out.push_back(line.substr(0, std::min(pos, line.size())));
    }
    return out;
}

std::size_t CharsAfter(std::uint32_t elapsedMs, std::int32_t msPerChar, std::size_t total) {
    if (msPerChar <= 0) return total;
    // At 40 ms a character, 39 ms gives 1, 40 ms gives 2 and 100 ms gives 3.
    const std::size_t shown = 1 + elapsedMs / static_cast<std::uint32_t>(msPerChar);
    return std::min(shown, total);
}

}  // namespace vr::ui
