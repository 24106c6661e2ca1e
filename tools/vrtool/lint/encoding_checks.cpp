/*
 * Checks lines for bytes that do not fit Shift_JIS. Pure ASCII lines are passed over, and a line
 * that decodes as UTF-8 is reported as such and not looked at further. Other lines are stepped
 * through character by character up to the first bad byte.
 */
#include "tools/vrtool/lint/encoding_checks.h"

#include "common/platform/sjis.h"
#include "tools/vrtool/lint/line_reader.h"

#include <QStringDecoder>

namespace vrtool::lint {

namespace {

// Single bytes Shift_JIS does not use: 0x80, 0xA0 and 0xFD to 0xFF.
bool IsUnusedByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

bool HasHighBytes(const std::string& line) {
    for (unsigned char c : line)
        if (c >= 0x80) return true;
    return false;
}

bool IsUtf8(const std::string& line) {
    // Stateless, because each line is judged by itself and nothing carries over to another call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works when its result is taken.
    const QString text = decoder.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    return !decoder.hasError();
}

}  // namespace

// Steps from the start, since a byte's role depends on those before it. The loop stops at the last
// character: a lone lead byte there gives true, a whole pair or empty text false.
bool EndsInHalfCharacter(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && i + vr::sjis::CharLength(text, i) < text.size()) i += vr::sjis::CharLength(text, i);
    return i < text.size() && i + 1 == text.size() && vr::sjis::IsLeadByte(static_cast<unsigned char>(text[i]));
}

void CheckEncoding(const std::string& shown, const vr::StringList& lines, Report& report) {
    bool utf8Reported = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (!HasHighBytes(line)) continue;
        const int lineNo = static_cast<int>(n) + 1;
        // Tested before the Shift_JIS steps, which would report the same UTF-8 text as bad bytes
        // on line after line.
        if (IsUtf8(line)) {
            if (!utf8Reported) {
                report.Add(Check::kUtf8Text, shown, lineNo, 1,
                           "this line is UTF-8 text; the player reads scripts as Shift_JIS and shows it garbled");
                utf8Reported = true;
            }
            continue;
        }
        for (std::size_t i = 0; i < line.size();) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (vr::sjis::IsLeadByte(c)) {
                if (i + 1 == line.size()) {  // EndsInHalfCharacter
                    report.Add(Check::kSplitCharacter, shown, lineNo, ColumnOf(line, i),
                               "the line ends in the first byte of a double-byte character");
                    break;
                }
                if (!vr::sjis::IsTrailByte(static_cast<unsigned char>(line[i + 1]))) {
                    report.Add(Check::kInvalidSjis, shown, lineNo, ColumnOf(line, i),
                               "bytes that are not Shift_JIS: a lead byte without its second byte");
                    // After a broken pair the character boundaries are no longer known, so the
                    // rest of the line is not judged.
                    break;
                }
                // The second byte must be skipped with the first: 0x83 0x80 is one character,
                // though 0x80 alone is an unused byte.
                i += 2;
                continue;
            }
            if (IsUnusedByte(c)) {
                report.Add(Check::kInvalidSjis, shown, lineNo, ColumnOf(line, i), "a byte that is not Shift_JIS");
                break;
            }
            ++i;
        }
    }
}

}  // namespace vrtool::lint
