/*
 * Turns one raw script line into its kind, its command and its arguments. The comment is cut
 * first, then the prefixes are tried in a fixed order, and for a command the family's table is
 * searched for a keyword. The first step that decides ends the reading, and a line that none of
 * them claims is a message.
 */
#include "tools/vrtool/lint/line_reader.h"

#include "common/platform/sjis.h"

#include <algorithm>

namespace vrtool::lint {

namespace {

// The tick's tests after the comment test, in its order; ">>" has no family.
struct PrefixTest {
    std::string_view Prefix;
    const vr::CommandFamily* Family;
};

// The order decides, not the place in the line: "##a@@b" is a "@@" line with PrefixAt 3, although
// "##" stands first.
const PrefixTest kPrefixTests[] = {
    {"@@", &vr::kWindowFamily},  {"<<", &vr::kScreenFamily},     {"--", &vr::kSoundFamily},
    {"++", &vr::kControlFamily}, {"##", &vr::kClickPointFamily}, {">>", nullptr},
};

}  // namespace

ScriptLine ReadLine(std::string_view raw) {
    ScriptLine line;
    // A ";" after the first character cuts the line with the blanks before it.
    const std::size_t semicolon = vr::sjis::Find(raw, ';');
    std::size_t end = raw.size();
    // For "abc ;x" the semicolon is at 4 and the blank before it goes too, so the text ends at 3.
    // A semicolon at 0 is left in, and that is how the next test knows a comment line.
    if (semicolon != vr::sjis::npos && semicolon > 0) {
        line.Semicolon = semicolon;
        end = semicolon;
        while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\t')) --end;
    }
    line.Text = std::string(raw.substr(0, end));
    if (vr::sjis::Contains(line.Text, ";")) {
        line.Kind = LineKind::kComment;
        return line;
    }
    for (const PrefixTest& test : kPrefixTests) {
        // "@" is 0x40, which can also be the second byte of a Shift_JIS character, hence the
        // search through vr::sjis.
        const std::size_t at = vr::sjis::Find(line.Text, test.Prefix);
        if (at == vr::sjis::npos) continue;
        line.Prefix = test.Prefix;
        line.PrefixAt = at;
        // Drops the first two bytes wherever the prefix was found: "ab@@x" gives "@@x".
        line.Command = line.Text.size() > 2 ? line.Text.substr(2) : std::string();
        if (test.Family == nullptr) {
            line.Kind = LineKind::kFlow;
            return line;
        }
        line.Kind = LineKind::kCommand;
        line.Family = test.Family;
        std::size_t argsAt = 0;
        // KeywordOf indexes the family's table with Keyword, so it may be called only after a
        // successful search; a failed one leaves -1.
        if (vr::FindCommand(*test.Family, line.Command, line.Keyword, argsAt)) {
            line.KeywordAt = vr::sjis::Find(line.Command, KeywordOf(line));
            // The clamp keeps substr from throwing when the arguments would start past the end.
            line.Args = line.Command.substr(std::min(argsAt, line.Command.size()));
        } else {
            line.Keyword = -1;
        }
        return line;
    }
    return line;
}

// An offset past the end counts as the end. For the bytes 82 A0 41 and offset 2, one character
// lies before it, so the column is 2.
int ColumnOf(std::string_view text, std::size_t offset) {
    return static_cast<int>(vr::sjis::CharCount(text.substr(0, std::min(offset, text.size())))) + 1;
}

}  // namespace vrtool::lint
