#pragma once
// The keyword tables of the five command families. A table lists its keywords
// in the order they are tried (the order is part of the script language: the
// first keyword found anywhere in the command text wins), each with the
// member of the interpreter that runs it.
//
// An entry names its member: `Handler` for a command that only reads its
// argument text, `Draw` for a screen command that also draws on the canvas
// and the back buffer. Commands of the subsystems above the core are virtual
// members that TVrScript overrides. An entry with neither is a command whose
// subsystem is not built yet; the dispatcher writes it to the debug log and
// otherwise ignores it.

#include <cstddef>
#include <span>
#include <string_view>

class QImage;

namespace vr {

class Presenter;
class ScriptCore;

// `args` is the argument text after the keyword; the screen family passes
// nullptr for a bare "clear".
using CommandHandler = void (ScriptCore::*)(const char* args);
using DrawingHandler = void (ScriptCore::*)(Presenter* canvas, QImage* backBuffer, const char* args);

struct CommandEntry {
    const char* Keyword;
    CommandHandler Handler;
    DrawingHandler Draw;
};

struct CommandFamily {
    const char* Prefix;  // "<<", "--", "++", "##" or "@@"
    std::span<const CommandEntry> Commands;
};

// The five families; the line classifier picks one by its prefix.
extern const CommandFamily kScreenFamily;      // "<<"
extern const CommandFamily kSoundFamily;       // "--"
extern const CommandFamily kControlFamily;     // "++"
extern const CommandFamily kClickPointFamily;  // "##"
extern const CommandFamily kWindowFamily;      // "@@"

// Where a keyword of `family` occurs in `text`: the keyword's number and the
// offset of its argument text (one byte past the keyword's end, or the end
// of the text). False when no keyword occurs.
bool FindCommand(const CommandFamily& family, std::string_view text, int& number, std::size_t& argsOffset);

}  // namespace vr
