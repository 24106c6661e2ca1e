/*
 * Checks the bytes of script and configuration lines and reports at most one fault a line. A line
 * goes through three stages: plain ASCII is passed over, valid UTF-8 is reported once for the
 * whole set of lines, and the rest is walked character by character as Shift_JIS. Both public
 * overloads feed one template, as the two line containers are read the same way.
 */
#include "tools/vrtool/lint/encoding_checks.h"

#include "common/platform/case_fold.h"
#include "common/platform/sjis.h"
#include "tools/vrtool/lint/line_reader.h"

namespace vrtool::lint {

namespace {

// Single bytes Shift_JIS does not use: 0x80, 0xA0 and 0xFD to 0xFF.
bool IsUnusedByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// ASCII bytes mean the same in UTF-8 and Shift_JIS for this purpose. The test has to come before
// the UTF-8 one, because pure ASCII is valid UTF-8 as well and would be reported as such.
bool HasHighBytes(std::string_view line) {
    for (unsigned char c : line)
        if (c >= 0x80) return true;
    return false;
}

// Reports the first fault of one line; UTF-8 text is reported once a file.
void CheckLine(const std::string& shown, int lineNo, std::string_view line, Report& report, bool& utf8Reported) {
    if (!HasHighBytes(line)) return;
    // Tested before Shift_JIS, since UTF-8 bytes can pass for pairs: the three bytes E3 81 82
    // would read as the pair E3 81 and a split character 82.
    if (vr::utf8::IsValid(line)) {
        if (!utf8Reported) {
            report.Add(Check::kUtf8Text, shown, lineNo, 1,
                       "this line is UTF-8 text; the player reads scripts as Shift_JIS and shows it garbled");
            utf8Reported = true;
        }
        return;
    }
    // Moves by whole characters, so a second byte is not mistaken for a first one. Values such as
    // 0x80 and 0xA0 are faults only where a character starts.
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (vr::sjis::IsLeadByte(c)) {
            // Has to come before the test of the second byte, which reads line[i + 1].
            if (i + 1 == line.size()) {  // EndsInHalfCharacter
                report.Add(Check::kSplitCharacter, shown, lineNo, ColumnOf(line, i),
                           "the line ends in the first byte of a double-byte character");
                return;
            }
            if (!vr::sjis::IsTrailByte(static_cast<unsigned char>(line[i + 1]))) {
                report.Add(Check::kInvalidSjis, shown, lineNo, ColumnOf(line, i),
                           "bytes that are not Shift_JIS: a lead byte without its second byte");
                return;
            }
            i += 2;
            continue;
        }
        if (IsUnusedByte(c)) {
            report.Add(Check::kInvalidSjis, shown, lineNo, ColumnOf(line, i), "a byte that is not Shift_JIS");
            return;
        }
        ++i;
    }
}

template <class Lines>
void CheckLines(const std::string& shown, const Lines& lines, Report& report) {
    // Lives for one call, which is what makes the UTF-8 report come once a file.
    bool utf8Reported = false;
    for (std::size_t n = 0; n < lines.size(); ++n)
        CheckLine(shown, static_cast<int>(n) + 1, lines[n], report, utf8Reported);
}

}  // namespace

bool EndsInHalfCharacter(std::string_view text) {
    // Walks to the start of the last character and asks whether it is a lone lead byte. For 41 82
    // it stops at 1, the last byte, and 82 is a lead byte: true. For 41 82 A0 it also stops at 1,
    // but a byte follows: false. Empty text gives false.
    std::size_t i = 0;
    while (i < text.size() && i + vr::sjis::CharLength(text, i) < text.size()) i += vr::sjis::CharLength(text, i);
    return i < text.size() && i + 1 == text.size() && vr::sjis::IsLeadByte(static_cast<unsigned char>(text[i]));
}

void CheckEncoding(const std::string& shown, const vr::StringList& lines, Report& report) {
    CheckLines(shown, lines, report);
}

void CheckEncoding(const std::string& shown, const vr::TextLines& lines, Report& report) {
    CheckLines(shown, lines, report);
}

}  // namespace vrtool::lint
