/*
 * Builds an Exec value in two layers: each argument is first quoted for the command line, then the
 * quoted text is escaped again as a string value. A single argument that cannot be written voids
 * the whole line.
 */
#include "common/system/desktop_entry.h"

#include <QString>

namespace vr::desktop {

namespace {

// Characters a backslash must protect inside a quoted Exec argument.
constexpr std::string_view kQuotedEscapes = "\"`$\\";
constexpr char kFieldCode = '%';

// Malformed bytes decode to replacement characters, so encoding the result again no longer gives
// the input.
bool IsValidUtf8(std::string_view text) {
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QByteArray again = decoded.toUtf8();
    return std::string_view(again.constData(), static_cast<std::size_t>(again.size())) == text;
}

bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

std::string EntryString(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// For the text a$b% the quoting gives "a\$b%%", and the string escape then doubles the backslash:
// "a\\$b%%". A single backslash in the input therefore ends up as four.
std::optional<std::string> ExecArgument(std::string_view utf8) {
    if (HasControlCharacter(utf8) || !IsValidUtf8(utf8)) return std::nullopt;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (kQuotedEscapes.find(c) != std::string_view::npos) quoted += '\\';
        if (c == kFieldCode) quoted += kFieldCode;
        quoted += c;
    }
    quoted += '"';
    // The string escapes apply first when the file is read, so the
    // quoting's backslashes are themselves escaped.
    return EntryString(quoted);
}

std::optional<std::string> ExecLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        const auto quoted = ExecArgument(arg);
        if (!quoted) return std::nullopt;
        // An empty argument still yields two quotes, so the line is empty only before the first
        // argument.
        if (!line.empty()) line += ' ';
        line += *quoted;
    }
    return line;
}

}  // namespace vr::desktop
