#pragma once
// Every text a game shows a player, found by reading its scripts as the
// player reads them (the linter's line reader and section index, the
// interpreter's own readers of choices and click points): messages, the
// speakers of their sections, choice captions, click-point names, and the
// game's title. A message is the text lines of a section that run
// together; "if", "else" and "endif" lines part them into the pieces a run
// may put together (message_lookup.h covers a message with them).

#include "tools/vrtool/lint/game_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vrtool::tr {

enum class TextKind { kMessage, kSpeaker, kChoice, kPointName, kTitle };

struct GameText {
    TextKind Kind = TextKind::kMessage;
    std::string Sjis;     // as the player holds it; message lines joined by "\n"
    std::string File;     // shown name (UTF-8), relative to the game folder
    int Line = 0;         // 1-based; 0 for the configuration's AppName
    std::string Section;  // UTF-8: the section's name
    std::string Speaker;  // UTF-8: messages, the section's header ("non" for none)
    std::string Command;  // choices: the command ("select", "select_t", "sys_sel")
    int ChoiceList = -1;  // choices: the number of the choice command, game-wide
    int ChoiceIndex = 0;  // choices: the caption's place among those shown
    int Lines = 1;        // messages: the lines as written
};

// Texts that are not valid Shift_JIS (they could never be looked up) are
// left out and named in `skipped` as "FILE:LINE".
std::vector<GameText> ReadGameTexts(const lint::GameFolder& game, std::vector<std::string>& skipped);

// The shown names of the scripts the player can load, sorted.
std::vector<std::string> ScriptNames(const lint::GameFolder& game);

}  // namespace vrtool::tr
