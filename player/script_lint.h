#pragma once
// For brisel --watch: the lint's errors in a script the author just changed,
// printed as vrtool lint prints them (FILE:LINE:COLUMN: error: ...), so that
// an editor's terminal can jump to them. The player links the lint library
// for this alone; the window only hands over the changed file.

#include <filesystem>
#include <ostream>

namespace brisel {

// Lints the game in `game` and prints the errors found in `script` (a real
// path) to `err`; nothing when there are none. Warnings are left to vrtool lint.
void PrintScriptErrors(const std::filesystem::path& game, const std::filesystem::path& script, std::ostream& err);

}  // namespace brisel
