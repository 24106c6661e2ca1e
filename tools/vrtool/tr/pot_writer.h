#pragma once
// A PO template of a game's texts, as gettext's tools expect one: the
// header entry, then one entry per distinct text (its "#." comments saying
// who speaks and where, its "#:" references every place it is used), in
// the order the texts are first met.

#include "tools/vrtool/tr/game_texts.h"

#include <string>
#include <vector>

namespace vrtool::tr {

// `title` (UTF-8) names the project in the header.
std::string WritePot(const std::vector<GameText>& texts, const std::string& title);

// `utf8` as a PO string: one quoted line, or "" and a quoted line for each
// line of a text with line breaks.
std::string PoString(const std::string& utf8);

}  // namespace vrtool::tr
