#pragma once
// The movies and the MIDI music a game's scripts play, read from every
// script of the script folder.

#include "tools/vrtool/lint/game_folder.h"

#include <set>
#include <string>

namespace vrtool::info {

struct ScriptMedia {
    std::set<std::string> Movies;  // "aviplay" names, case folded (the player finds any case)
    std::set<std::string> Midi;    // "bgm" and "se" names that play a .mid file, case folded
};

ScriptMedia MediaOfScripts(const lint::GameFolder& game);

}  // namespace vrtool::info
