#include "case_fold.h"

#include "sjis.h"

#include <QByteArrayView>

#include <algorithm>

namespace vr {

namespace {

// Locale-free: std::tolower would follow the locale Qt sets at start-up,
// and a single-byte locale folds bytes above 7F too.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

namespace sjis {

void FoldCaseInto(std::string_view text, std::string& out) {
    out.assign(text);
    for (std::size_t i = 0; i < out.size(); i += CharLength(out, i)) out[i] = LowerAscii(out[i]);
}

std::string FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Texts whose folds agree split into characters alike: a byte that
    // folding changes is never a trail byte's equal.
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t length = CharLength(a, i);
        if (length != CharLength(b, i)) return false;
        if (length == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace sjis

namespace utf8 {

void FoldCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), LowerAscii);
}

std::string FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

bool IsValid(std::string_view text) {
    // Qt's own check reads the bytes in place, without decoding them.
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

}  // namespace utf8

}  // namespace vr
