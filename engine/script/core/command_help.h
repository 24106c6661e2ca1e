#pragma once
// What each command of the keyword tables does and how its arguments are
// written, for authors' tools (hover and completion in editors). Kept beside
// the keyword tables: a keyword added there gets its line here, and a test
// checks that both tables name the same keywords in the same order.

#include "engine/script/core/command_table.h"

#include <span>
#include <string_view>

namespace vr {

struct CommandHelp {
    const char* Keyword;
    const char* Summary;  // one line
    const char* Grammar;  // the command with its arguments, e.g. "<<back name [dir]"
};

// The help of `family`'s keywords, in the family's table order.
std::span<const CommandHelp> HelpOf(const CommandFamily& family);
// The help of keyword number `number` of `family`, or null.
const CommandHelp* HelpOf(const CommandFamily& family, int number);

// The five families in the order the tick tests their prefixes.
std::span<const CommandFamily* const> AllFamilies();

}  // namespace vr
