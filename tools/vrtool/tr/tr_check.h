#pragma once
// vrtool tr check GAME_DIR FILE.po: a translation compared with the game,
// as compiler-style diagnostics ("FILE:LINE: warning: ...", with the
// script's place as a note): entries whose text the game no longer has,
// texts of the game the translation lacks, choice captions whose
// translation would change the number of lines of their choice list,
// translations that do not fit their place at the game's fonts; then the
// counts of translated, untranslated and fuzzy entries.

#include "tools/vrtool/commands.h"

#include <ostream>

namespace vrtool::tr {

// Writes the diagnostics to `out`.
int RunCheck(const Args& args, std::ostream& out);

}  // namespace vrtool::tr
