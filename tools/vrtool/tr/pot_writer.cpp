/*
 * Turns the collected texts into a PO template held in one string. WritePot first merges texts
 * with the same UTF-8 form into one entry, gathering their comments and references, and then
 * writes the header and the entries in the order they were first met. PoString and Escaped do the
 * quoting for the msgids, so that quotes, backslashes and control characters cannot break the
 * file's syntax.
 */
#include "tools/vrtool/tr/pot_writer.h"

#include "common/platform/sjis.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace vrtool::tr {

namespace {

struct Entry {
    std::string Id;
    std::vector<std::string> Comments;
    std::vector<std::string> References;
};

// Works byte by byte: the bytes of multibyte UTF-8 characters are 0x80 or higher and pass through
// unchanged, thanks to the unsigned comparison.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char octal[8];
                    // The octal form has three digits, so a digit that follows is not taken into
                    // the escape: byte 0x1B followed by "7" becomes \0337.
                    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
                    out += octal;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string CommentOf(const GameText& text) {
    switch (text.Kind) {
        case TextKind::kMessage:
            if (text.Speaker == "non") return "no speaker; section " + text.Section;
            // A section named by its speaker says nothing more.
            return "speaker: " + text.Speaker + (text.Section == text.Speaker ? "" : "; section " + text.Section);
        case TextKind::kSpeaker: return "speaker's name: the header of section " + text.Section;
        case TextKind::kChoice: return "choice of \"" + text.Command + "\" in section " + text.Section;
        case TextKind::kPointName: return "click point name in section " + text.Section;
        case TextKind::kTitle: return "the game's title (AppName)";
    }
    return {};
}

// Keeps the order of first use; a linear search is enough to drop repeats.
void AddOnce(std::vector<std::string>& list, std::string item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

}  // namespace

std::string PoString(const std::string& utf8) {
    const std::size_t breakAt = utf8.find('\n');
    // A text with no line feed, or only one at its very end, stays on a single line.
    if (breakAt == std::string::npos || breakAt + 1 == utf8.size()) return "\"" + Escaped(utf8) + "\"";
    std::string out = "\"\"";
    std::size_t from = 0;
    while (from < utf8.size()) {
        const std::size_t end = utf8.find('\n', from);
        // Each piece keeps its line feed: "A\nB" is written as "", then "A\n", then "B".
        const std::size_t next = end == std::string::npos ? utf8.size() : end + 1;
        out += "\n\"" + Escaped(utf8.substr(from, next - from)) + "\"";
        from = next;
    }
    return out;
}

std::string WritePot(const std::vector<GameText>& texts, const std::string& title) {
    std::vector<Entry> entries;
    std::map<std::string, std::size_t> byId;
    for (const GameText& text : texts) {
        std::string id = vr::sjis::ToUtf8(text.Sjis);
        // The map holds positions in entries, not pointers, because the vector may move as it
        // grows. A line used in two scripts gives one entry with two references.
        auto [it, added] = byId.try_emplace(id, entries.size());
        if (added) entries.push_back({std::move(id), {}, {}});
        Entry& entry = entries[it->second];
        AddOnce(entry.Comments, CommentOf(text));
        if (text.Line > 0) AddOnce(entry.References, text.File + ":" + std::to_string(text.Line));
    }
    // The empty msgid makes this the header entry; its fields are lines of the msgstr that
    // follows.
    std::string out = "# Texts of " + title +
                      " for translation.\n"
                      "#\n"
                      "msgid \"\"\n"
                      "msgstr \"\"\n"
                      "\"Project-Id-Version: " +
                      Escaped(title) +
                      "\\n\"\n"
                      "\"Report-Msgid-Bugs-To: \\n\"\n"
                      "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
                      "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
                      "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
                      "\"Language: \\n\"\n"
                      "\"MIME-Version: 1.0\\n\"\n"
                      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Entry& entry : entries) {
        out += "\n";
        for (const std::string& comment : entry.Comments) out += "#. " + comment + "\n";
        for (const std::string& reference : entry.References) out += "#: " + reference + "\n";
        out += "msgid " + PoString(entry.Id) + "\nmsgstr \"\"\n";
    }
    return out;
}

}  // namespace vrtool::tr
