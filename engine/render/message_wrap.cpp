#include "engine/render/message_wrap.h"

#include "common/platform/sjis.h"

#include <string_view>

namespace vr {

namespace {

// 38 double-byte characters; one byte more when a half-width character
// ends the line there.
constexpr std::size_t kCutBytes = 2 * kMsgLineChars;

// Where `line` is cut: kCutBytes when a double-byte character starts there,
// otherwise one byte further. Walks the characters from the start, so that
// the second byte of a character is never taken for the first of the next.
std::size_t CutPoint(std::string_view line) {
    std::size_t pos = 0;
    while (pos < kCutBytes && pos < line.size()) pos += sjis::CharLength(line, pos);
    if (pos == kCutBytes && sjis::CharLength(line, pos) == 2) return kCutBytes;
    return kCutBytes + 1;
}

}  // namespace

void WrapMsgLines(StringList& lines) {
    if (lines.empty()) return;
    StringList wrapped;
    wrapped.push_back(lines[0]);
    std::string pending;  // the tail of the line cut last, examined next
    bool havePending = false;
    std::size_t next = 1;
    while (wrapped.size() <= kMostWrappedLines) {
        std::string line;
        if (havePending) {
            line = std::move(pending);
            havePending = false;
        } else if (next < lines.size()) {
            line = lines[next++];
        } else {
            break;
        }
        if (line.empty()) break;
        const std::size_t cut = CutPoint(line);
        if (sjis::CharCount(line) <= kMsgLineChars || line.size() <= cut) {
            wrapped.push_back(std::move(line));
            continue;
        }
        wrapped.push_back(line.substr(0, cut));
        pending = line.substr(cut);
        havePending = true;
    }
    lines = std::move(wrapped);
}

}  // namespace vr
