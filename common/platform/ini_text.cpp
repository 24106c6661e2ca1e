/*
 * Reads text in the INI format of QSettings into one ordered map of slash-separated keys, changes
 * it there and writes it back. Document::Parse goes over the logical lines twice: first to gather
 * the text of each section, then to split each line at its "=" and unescape both sides. A plain
 * string is kept decoded, while a list or a typed value keeps its raw bytes for Text() to write
 * out as they were. Text() builds its output from the map alone, so comments and lines without "="
 * are not carried over.
 */
#include "ini_text.h"

#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vr::ini {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr QLatin1StringView kUtf8Bom{"\xef\xbb\xbf"};
constexpr QLatin1StringView kStringForm{"@String("};

// ------------------------------------------------------------------ reading

enum : unsigned char { kSpace = 0x1, kSpecial = 0x2 };

// Space: '\t' '\n' '\r' ' '; special: '\n' '\r' '"' ';' '=' '\\'.
constexpr unsigned char Traits(unsigned char c) {
    switch (c) {
        case '\t':
        case ' ': return kSpace;
        case '\n':
        // Both bits: a break is skipped as space before a line begins, yet stops the scan once a
        // line is under way.
        case '\r': return kSpace | kSpecial;
        case '"':
        case ';':
        case '=':
        case '\\': return kSpecial;
        default: return 0;
    }
}

// The offsets count from the start of the data given to ReadLine, so `equals` is not relative to
// `start`.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;  // the first "=" outside quotes, or -1
};

// The next logical line from `pos`: blank lines and comment lines are
// skipped; a line goes on past a line break inside quotes or after "\\",
// and ends before a ";" outside quotes. False at the end of the data.
bool ReadLine(const QByteArray& data, qsizetype& pos, Line& line) {
    const qsizetype size = data.size();
    const auto at = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && (Traits(at(line.start)) & kSpace)) ++line.start;

    qsizetype i = line.start;
    while (i < size) {
        // Running out of data here still goes through `done`, so a last line without a line break
        // is returned like the others.
        while (!(Traits(at(i)) & kSpecial)) {
            if (++i == size) goto done;
        }
        const char ch = data[i++];
        if (ch == '=') {
            // Only the first one splits key from value: `a=b=c` gives equals = 1 and the value
            // `b=c`.
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A break as the first byte turns up right after a skipped comment. It moves the start
            // on; ending the line here would give length 0, which callers take for the end of the
            // data.
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            if (i < size) {
                // The byte after "\\" is consumed whatever it is, so `\"` does not toggle the
                // quotes and `\;` does not end the line.
                const char next = data[i++];
                if (i < size) {
                    const char after = data[i];
                    // "\n", "\r", "\r\n" and "\n\r" all end a line
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {  // ';'
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
                line.start = i;
            } else if (!inQuotes) {
                // The ";" is left unread for the next call to drop as a comment. With `a=1;note`
                // and then `b=2`, this call returns `a=1` with pos = 3; the next skips `;note` and
                // its break and returns `b=2`.
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    line.length = i - line.start;
    return line.length > 0;
}

// A key or section name: "\\" stands for "/", "%XX" and "%UXXXX" for one
// UTF-16 unit, the rest is UTF-8.
QString UnescapeKey(const QByteArray& data, qsizetype from, qsizetype to) {
    // Decoding before unescaping leaves the escapes intact, since "%", "\\" and hex digits are
    // single ASCII bytes in UTF-8.
    const QString decoded = QString::fromUtf8(data.constData() + from, to - from);
    const qsizetype size = decoded.size();
    QString result;
    result.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" at the very end stands for itself; the test also keeps decoded[i + 1] below in
        // range.
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype digits = 2;
        qsizetype first = i + 1;
        if (decoded[i + 1] == u'U') {
            ++first;
            digits = 4;
        }
        // The range is checked before slicing. If digits are missing or not hexadecimal, only the
        // "%" is copied and the scan goes on right behind it: `%zz` stays `%zz`, while `%20` gives
        // a space and `%U3042` gives U+3042.
        bool ok = first + digits <= size;
        const ushort unit = ok ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(unit);
        i = first + digits;
    }
    return result;
}

void ChopTrailingSpaces(QString& s) {
    qsizetype n = s.size();
    while (n > 0 && (s[n - 1] == u' ' || s[n - 1] == u'\t')) --n;
    s.truncate(n);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Only meaningful for a character that IsHexDigit accepts.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A value: quotes, C escapes and "\\" before a line break; an unquoted ","
// makes it a list. Returns whether it is a list; the single value goes
// into `text` otherwise.
bool UnescapeValue(const QByteArray& data, qsizetype from, qsizetype to, QString& text) {
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;  // the current item had quotes: its trailing spaces stay
    std::uint32_t escaped = 0;
    qsizetype i = from;
    const auto skipSpaces = [&] {
        while (i < to && (data[i] == ' ' || data[i] == '\t')) ++i;
    };
    skipSpaces();
    while (i < to) {
        const char c = data[i];
        if (c == '\\') {
            ++i;
            // A "\\" as the last byte has nothing to escape and is dropped.
            if (i >= to) break;
            const char e = data[i++];
            const auto* known = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                             [e](const char(&pair)[2]) { return pair[0] == e; });
            if (known != std::end(kEscapes)) {
                text += QLatin1Char((*known)[1]);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const bool hex = e == 'x';
                if (hex && (i >= to || !IsHexDigit(data[i]))) continue;  // "\x" alone means nothing
                escaped = hex ? 0 : static_cast<std::uint32_t>(e - '0');
                while (i < to && (hex ? IsHexDigit(data[i]) : (data[i] >= '0' && data[i] <= '7'))) {
                    escaped = hex ? (escaped << 4) + static_cast<std::uint32_t>(HexValue(data[i]))
                                  : (escaped << 3) + static_cast<std::uint32_t>(data[i] - '0');
                    ++i;
                }
                // One UTF-16 unit: the low 16 bits of however many digits were read. `\x41` gives
                // 65, "A"; the octal `\101` runs through 1, 8 and 65 to the same letter.
                text += QChar(static_cast<char16_t>(escaped & 0xffff));
            } else if (e == '\n' || e == '\r') {
                // a continued line: the break is not part of the value
                if (i < to && (data[i] == '\n' || data[i] == '\r') && data[i] != e) ++i;
            }
            // any other escaped character is dropped
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Spaces behind a closing quote must go here, because `quoted` switches off the
            // chopping at the end of the item.
            if (!inQuotes) skipSpaces();
        } else if (c == ',' && !inQuotes) {
            if (!quoted) ChopTrailingSpaces(text);
            isList = true;
            // `text` holds only the current item, so after a list it has just the last one and the
            // caller needs the raw bytes.
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            // The byte at i is taken unseen: a "," inside quotes arrives here, and a scan starting
            // at i would never get past it. Stopping at ASCII bytes cannot cut a UTF-8 character
            // in two.
            qsizetype j = i + 1;
            while (j < to && data[j] != '\\' && data[j] != '"' && data[j] != ',') ++j;
            text += QString::fromUtf8(data.constData() + i, j - i);
            i = j;
        }
    }
    if (!quoted) ChopTrailingSpaces(text);
    return isList;
}

// The string a value stands for, when it is a plain one: "@@" starts a
// string beginning with "@", "@String(...)" holds one with a NUL; other
// "@" forms are typed values.
std::optional<QString> PlainString(const QString& s) {
    // `@@home` gives "@home"; a form such as `@ByteArray(...)` gives nothing, which makes Parse
    // keep the raw bytes.
    if (!s.startsWith(u'@')) return s;
    if (s.startsWith(kStringForm) && s.endsWith(u')')) return s.sliced(kStringForm.size()).chopped(1);
    if (s.startsWith(QLatin1StringView("@@"))) return s.sliced(1);
    return std::nullopt;
}

// ------------------------------------------------------------------ writing

void EscapeKey(const QString& key, QByteArray& out) {
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        // The separator becomes "\\", so a real backslash has to look different: it falls to the
        // hexadecimal branch as `%5C`. Likewise a space gives `%20`, and U+3042 gives `%U3042`.
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                   ch == u'_' || ch == u'-' || ch == u'.') {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch / 16];
            out += kHexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(ch >> shift) & 0xF];
        }
    }
}

void EscapeValue(const QString& str, QByteArray& out) {
    bool needsQuotes = false;
    // After "\x1" or "\0" a hex digit would be read as part of the escape.
    bool escapeNextIfDigit = false;
    // `out` already holds earlier entries; this marks where the value begins, for the quotes that
    // may be put around it at the end.
    const qsizetype start = out.size();
    for (qsizetype i = 0; i < str.size(); ++i) {
        const char16_t ch = str[i].unicode();
        // Unquoted, a ";" would end the line and a "," would turn the value into a list.
        if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
        if (escapeNextIfDigit &&
            ((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F'))) {
            // The flag stays set, because `\x` reads as many hex digits as follow. NUL, "1", "2"
            // is written `\0\x31\x32`; a plain "2" would turn the middle escape into 0x312.
            out += "\\x";
            out += QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
            case u'\0':
                out += "\\0";
                escapeNextIfDigit = true;
                break;
            case u'\a': out += "\\a"; break;
            case u'\b': out += "\\b"; break;
            case u'\f': out += "\\f"; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            case u'\v': out += "\\v"; break;
            case u'"':
            case u'\\':
                out += '\\';
                out += static_cast<char>(ch);
                break;
            default:
                if (ch <= 0x1F) {
                    out += "\\x";
                    out += QByteArray::number(ch, 16);
                    escapeNextIfDigit = true;
                } else if (ch < 0x80) {
                    out += static_cast<char>(ch);
                } else if (QChar::isHighSurrogate(ch) && i + 1 < str.size() && str[i + 1].isLowSurrogate()) {
                    // Both halves are converted together, as neither has a UTF-8 form alone.
                    out += QStringView(str).sliced(i, 2).toUtf8();
                    ++i;
                } else {
                    out += QStringView(str).sliced(i, 1).toUtf8();
                }
        }
    }
    // Without quotes the reader would drop spaces at either end. An empty string adds nothing to
    // `out`, so the size is tested before out[start] is read.
    if (needsQuotes || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A string as QSettings stores it: a NUL needs the "@String" form, a
// leading "@" is doubled.
QString StoredForm(const QString& s) {
    // The NUL test comes first: a string with both a NUL and a leading "@" is only wrapped, and
    // PlainString takes the wrapper off without undoing a doubled "@".
    if (s.contains(QChar(u'\0'))) return kStringForm + s + u')';
    if (s.startsWith(u'@')) return u'@' + s;
    return s;
}

}  // namespace

// Two passes are needed because the pieces of one section may lie apart. Each name in `sections`
// already ends in "/", except the empty one, which holds keys before the first header and under
// [General].
Document Document::Parse(const QByteArray& data) {
    struct Section {
        QByteArray lines;
    };
    // Sections by name; one named twice is one section.
    std::map<QString, Section> sections;
    QString current;
    qsizetype pos = data.startsWith(kUtf8Bom.latin1()) ? kUtf8Bom.size() : 0;
    qsizetype currentStart = pos;
    const auto flush = [&](qsizetype end) {
        // Files the text from currentStart to `end` under `current`, so it has to run before a new
        // header changes either of them.
        QByteArray& lines = sections[current].lines;
        if (!lines.isEmpty()) lines += '\n';
        lines += data.sliced(currentStart, end - currentStart);
    };

    Line line;
    while (ReadLine(data, pos, line)) {
        // Going by logical lines keeps a "[" at the start of a row inside a quoted value from
        // being taken for a header.
        if (data[line.start] == '[') {
            flush(line.start);
            const qsizetype close = data.indexOf(']', line.start);
            QByteArray name = (close == -1 || close >= line.start + line.length)
                                  ? data.sliced(line.start + 1, line.length - 1)
                                  : data.sliced(line.start + 1, close - line.start - 1);
            name = name.trimmed();
            // Under `[General]`, in whatever case, `w=640` gets the key "w"; under `[Video]` it
            // gets "Video/w". A section really named General is spelled `[%General]` and gives
            // "General/w".
            if (qstricmp(name.constData(), "general") == 0) {
                current.clear();
            } else {
                current = qstricmp(name.constData(), "%general") == 0 ? QString::fromLatin1(name.sliced(1))
                                                                      : UnescapeKey(name, 0, name.size());
                current += u'/';
            }
            currentStart = pos;
        }
    }
    // No header follows the last section to close it. Data without headers ends up here whole,
    // under the empty name.
    flush(data.size());

    Document doc;
    // In the order of their names, as QSettings reads them: where two
    // sections hold the same key, the later name's value counts.
    for (const auto& [name, section] : sections) {
        const QByteArray& lines = section.lines;
        qsizetype at = 0;
        while (ReadLine(lines, at, line)) {
            if (line.equals == -1) continue;
            qsizetype keyEnd = line.equals;
            while (keyEnd > line.start && (lines[keyEnd - 1] == ' ' || lines[keyEnd - 1] == '\t')) --keyEnd;
            // Two sections can meet in one key: `b\c=1` under `[a]` and `c=2` under `[a\b]` both
            // give "a/b/c". "a/" sorts before "a/b/", so 2 is stored last and stays.
            const QString key = name + UnescapeKey(lines, line.start, keyEnd);
            const qsizetype valueStart = line.equals + 1;
            const qsizetype valueEnd = line.start + line.length;
            QString text;
            const bool isList = UnescapeValue(lines, valueStart, valueEnd, text);
            Entry entry;
            if (!isList) entry.text = PlainString(text);
            // Taken from right behind the "=", leading spaces included, so Text() can put the
            // bytes after its own "=" unchanged.
            if (!entry.text) entry.raw = lines.sliced(valueStart, valueEnd - valueStart);
            doc.entries_[key] = entry;  // a key given twice: the last value
        }
    }
    return doc;
}

QByteArray Document::Text() const {
    // A key's first name is its section, the rest its name there; sections
    // and the keys in each are in the order of their names.
    std::map<QString, std::map<QString, const Entry*>> sections;
    // The inner maps point into entries_ instead of copying, so entries_ must not change before
    // the output is complete.
    for (const auto& [key, entry] : entries_) {
        // Only the first "/" splits. "a/b/c", read from `[a\b]`, is therefore written under `[a]`
        // as `b\c`, which reads back as the same key.
        const qsizetype slash = key.indexOf(u'/');
        if (slash == -1) sections[QString()][key] = &entry;
        else sections[key.left(slash)][key.sliced(slash + 1)] = &entry;
    }
    QByteArray out;
    for (const auto& [name, keys] : sections) {
        if (!out.isEmpty()) out += '\n';
        QByteArray header;
        EscapeKey(name, header);
        if (header.isEmpty()) {
            out += "[General]";
        } else if (qstricmp(header.constData(), "general") == 0) {
            // Written as plain `[General]`, this section would lose its prefix when read back.
            out += "[%General]";
        } else {
            out += '[' + header + ']';
        }
        out += '\n';
        for (const auto& [key, entry] : keys) {
            EscapeKey(key, out);
            out += '=';
            if (entry->text) {
                EscapeValue(StoredForm(*entry->text), out);
            } else {
                out += entry->raw;
            }
            out += '\n';
        }
    }
    return out;
}

// Nothing comes back both for a missing key and for one that holds a list or a typed value.
std::optional<QString> Document::String(const QString& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.text;
}

// Returns whether anything changed. A key that is new, or that held a list or a typed value, has
// no text to compare equal, so setting even an empty string there counts as a change.
bool Document::SetString(const QString& key, const QString& value) {
    Entry& entry = entries_[key];
    if (entry.text == value) return false;
    entry.text = value;
    entry.raw.clear();
    return true;
}

QStringList Document::Children(const QString& group, Child kind) const {
    // Keys with a common prefix are neighbours in the ordered map, so the walk starts at the first
    // and stops at the first mismatch. The "/" keeps "ab/x" out of group "a"; an empty prefix
    // matches every key.
    const QString prefix = group.isEmpty() ? QString() : group + u'/';
    QStringList names;
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.startsWith(prefix); ++it) {
        const QStringView rest = QStringView(it->first).sliced(prefix.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (kind == Child::Group && slash != -1) {
            const QString name = rest.first(slash).toString();
            // The keys of one group are neighbours too, so comparing with the last name is enough
            // to skip repeats.
            if (names.isEmpty() || names.back() != name) names.push_back(name);
        } else if (kind == Child::Key && slash == -1) {
            names.push_back(rest.toString());
        }
    }
    // Key order is not name order: "a-b/k" comes before "a/k" because "-" is below "/", yet "a"
    // sorts before "a-b".
    names.sort();
    names.removeDuplicates();
    return names;
}

QStringList Document::ChildGroups(const QString& group) const { return Children(group, Child::Group); }
QStringList Document::ChildKeys(const QString& group) const { return Children(group, Child::Key); }

}  // namespace vr::ini
