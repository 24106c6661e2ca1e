/*
 * Writes and reads the text of desktop entry files. On the way out, ExecLine quotes each argument
 * through ExecArgument, which finishes with EntryString for the file's own escapes. On the way in,
 * EntryValues collects the main group's keys with their values still escaped, and ReadEntryString
 * decodes one such value.
 */
#include "common/system/desktop_entry.h"

#include <QString>

#include <algorithm>

namespace vr::desktop {

namespace {

// Characters a backslash must protect inside a quoted Exec argument.
constexpr std::string_view kQuotedEscapes = "\"`$\\";
constexpr char kFieldCode = '%';
constexpr std::string_view kMainGroup = "[Desktop Entry]";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Decoding replaces malformed bytes with U+FFFD, so only valid text comes back from the round trip
// unchanged.
bool IsValidUtf8(std::string_view text) {
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QByteArray again = decoded.toUtf8();
    return std::string_view(again.constData(), static_cast<std::size_t>(again.size())) == text;
}

bool HasControlCharacter(std::string_view text) {
    // Read as unsigned, or the bytes of multi-byte characters could be negative and count as below
    // 0x20.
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

// The argument a$b becomes "a\$b" by quoting and "a\\$b" in the file; a single backslash ends up
// as four. Text with control characters or malformed UTF-8 gives nullopt.
std::optional<std::string> ExecArgument(std::string_view utf8) {
    if (HasControlCharacter(utf8) || !IsValidUtf8(utf8)) return std::nullopt;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (kQuotedEscapes.find(c) != std::string_view::npos) quoted += '\\';
        // A lone percent sign would start a field code, so 50% is written as 50%%.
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
        // One argument that cannot be written voids the whole line, rather than leaving a command
        // with an argument missing.
        if (!quoted) return std::nullopt;
        // Even an empty argument yields two quotes, so the line is empty only before the first
        // one.
        if (!line.empty()) line += ' ';
        line += *quoted;
    }
    return line;
}

std::string ReadEntryString(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            // An unknown escape keeps both of its characters.
            default: out += '\\'; out += value[i];
        }
    }
    return out;
}

std::optional<std::map<std::string, std::string, std::less<>>> EntryValues(std::string_view fileText) {
    std::map<std::string, std::string, std::less<>> values;
    bool inMain = false;
    bool seen = false;
    while (!fileText.empty()) {
        // The last line may lack its newline: find then gives npos and the text's size is used.
        const std::size_t end = std::min(fileText.find('\n'), fileText.size());
        const std::string_view line = Trimmed(fileText.substr(0, end));
        fileText.remove_prefix(std::min(end + 1, fileText.size()));
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any other group header ends the main group, so keys of later groups are passed over.
            inMain = line == kMainGroup;
            seen = seen || inMain;
            continue;
        }
        // Split at the first equals sign; a value such as a URL may hold more of them.
        const std::size_t equals = line.find('=');
        if (!inMain || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        // Localised keys such as Name[ja] are skipped.
        if (key.find('[') != std::string_view::npos) continue;
        // The first of twice the same key counts, as readers of the format do.
        values.emplace(std::string(key), std::string(Trimmed(line.substr(equals + 1))));
    }
    // A file without the main group gives nullopt, one whose group is empty an empty map.
    if (!seen) return std::nullopt;
    return values;
}

}  // namespace vr::desktop
