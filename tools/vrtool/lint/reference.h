#pragma once
// A section (and maybe a script) that a line names, with where the lookup
// of that name starts: the player searches forward from there and never
// wraps.

#include <string>

namespace vrtool::lint {

struct Reference {
    enum Kind {
        kBranch,     // ">>name": a choice's target, or the next section outright
        kNext,       // ">>" / ">>nowait": the section after this one, by its whole header
        kJump,       // "jump", a click point, the section after a save/load dialog: the whole script
        kTimeout,    // "select_t" time-out, "wait" after a click: from the current section
        kScript,     // "changesec": NextTag looked up in the new script
        kSavePoint,  // "svpoint": script and section a load resumes at
        kStartUp,    // SYSCFG's start-up script and section
    };
    Kind What = kBranch;
    std::string Script;     // the script named (kScript, kSavePoint, kStartUp); "" for this one
    std::string Name;       // the section name (Shift_JIS)
    const char* Said = "";  // how the line names it, for messages ("jump target", ...)
    int Line = 0;           // 1-based line of the naming line
    int Column = 0;
    int From = 0;  // first section record the lookup considers
    // For maps of the routes: the caption of the choice that takes this
    // branch, whether a timed choice takes it when time runs out, and the
    // condition of the "if" block the line stands in ("" when none) and
    // whether in its "else" part.
    std::string Caption;
    bool TimedDefault = false;
    std::string Condition;
    bool Otherwise = false;  // the line stands in that block's "else" part
};

}  // namespace vrtool::lint
