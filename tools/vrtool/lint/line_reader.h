#pragma once
// A script line read the way the tick reads it: the comment cut, the line
// classified by the two-character sequences it contains (tested in the
// tick's order, anywhere in the line), and for a command the keyword the
// family's table finds first.

#include "engine/script/core/command_table.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vrtool::lint {

enum class LineKind { kComment, kCommand, kFlow, kMessage };

struct ScriptLine {
    std::string Text;                           // as executed: the comment and the blanks before it cut
    std::size_t Semicolon = std::string::npos;  // where the comment was cut
    LineKind Kind = LineKind::kMessage;
    std::string_view Prefix;  // the sequence that decided (commands, flow)
    std::size_t PrefixAt = 0;
    const vr::CommandFamily* Family = nullptr;  // commands
    std::string Command;                        // the command text: the line after its first two bytes
    int Keyword = -1;                           // number in the family's table, -1 when none is found
    std::size_t KeywordAt = 0;                  // offset in Command
    std::string Args;                           // the argument text the handler receives
};

ScriptLine ReadLine(std::string_view raw);

// The keyword's text.
inline const char* KeywordOf(const ScriptLine& line) {
    return line.Family->Commands[static_cast<std::size_t>(line.Keyword)].Keyword;
}

// 1-based column of byte `offset` of `text`, counted in Shift_JIS characters.
int ColumnOf(std::string_view text, std::size_t offset);

}  // namespace vrtool::lint
