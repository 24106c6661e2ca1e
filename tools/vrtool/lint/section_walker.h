#pragma once
// Reads the lines of one section in order, as one run of the tick would,
// and reports what each line does that its author may not expect. Lines
// behind conditions are all read: a check that depends on a flag's value
// assumes the line runs. The sections the lines name are handed back as
// references for the linter to look up.

#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/line_reader.h"
#include "tools/vrtool/lint/lint_observer.h"
#include "tools/vrtool/lint/reference.h"
#include "tools/vrtool/lint/script_file.h"

#include "engine/script/core/script_core.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vrtool::lint {

class SectionWalker {
public:
    SectionWalker(const GameFolder& game, Report& report);

    // Files and flags found while walking go to `observer` too (may be null).
    void SetObserver(LintObserver* observer) { observer_ = observer; }

    // Checks section `index` of `script`; its references go to `out`.
    void Walk(const ScriptFile& script, int index, std::vector<Reference>& out);

    // Reports the names "out" hides that no sprite of the game can carry:
    // those that no "load", "draw" or sprite set of the sections walked so
    // far loads. Call once every script is walked.
    void CheckErasedSprites();

private:
    struct Branch {
        std::string Name;
        int Line;
    };
    // What the lines of the run have done so far.
    struct Run {
        const ScriptFile* Script = nullptr;
        int Index = 0;
        int Line = 0;  // 1-based line being read
        const ScriptLine* Current = nullptr;
        std::string_view Raw;  // the line as stored
        bool DeadReported = false;
        std::vector<Reference>* Out = nullptr;
        std::size_t FirstRef = 0;  // this run's first entry in *Out
        // Flow.
        bool FlowNext = false;   // ">>" or ">>nowait" ran
        bool ClickWait = false;  // the run ends waiting for the player's click
        bool Leaves = false;     // the run ends the game or hands over to a dialog or click points
        int Ended = 0;           // line of a jump or script change, after which nothing runs
        std::vector<Branch> Branches;
        std::string NextTag;       // what NextTag holds at this point
        int ClickTimeoutLine = 0;  // a click-or-timeout wait: at its deadline NextTag runs
        // Choices.
        int ChoiceLine = 0;
        std::size_t Captions = 0;
        std::vector<std::string> CaptionTexts;
        int TimedDefault = -2;  // select_t: the branch taken at the time-out, -1 its own section
        int ShowSel = 0;
        // Conditions.
        int OpenIf = 0;      // line of the open "if", 0 when none
        int OpenElse = 0;    // line of its "else"
        int IfSeen = 0;      // an "if" earlier in the section
        std::string IfText;  // the open "if"'s condition
        // Text.
        int FirstText = 0;
        int BlankReported = 0;
    };

    void ReadOne(Run& run, std::string_view raw);
    void CheckContainment(Run& run, const ScriptLine& line, std::string_view raw);
    void Flow(Run& run, const ScriptLine& line);
    void Command(Run& run, const ScriptLine& line);
    void Finish(Run& run);

    // Per-keyword checks (command_checks.cpp).
    void ControlCommand(Run& run, const ScriptLine& line, const std::string& keyword);
    void ScreenCommand(Run& run, const ScriptLine& line, const std::string& keyword);
    void SoundCommand(Run& run, const ScriptLine& line, const std::string& keyword);
    void ClickPointCommand(Run& run, const ScriptLine& line, const std::string& keyword);
    void Conditional(Run& run, const ScriptLine& line, const std::string& keyword);
    void Choice(Run& run, const ScriptLine& line, const std::string& keyword);

    // Value checks: a value expression, a flag name as a target.
    void Value(Run& run, const std::string& token);
    bool FlagTarget(Run& run, const std::string& token, const char* command);
    // A picture (or other file) that must exist; `what` names its kind.
    void Picture(Run& run, const std::string& name);
    // The "[x [y]] name" groups of "load" and of "draw" with names: each
    // name is a picture, and a sprite "out" may hide.
    void SpriteNames(Run& run, const std::string& text);
    // The names of "out" with names, checked once the game is walked.
    void ErasedNames(Run& run, const std::string& text);
    void MediaFile(Run& run, const std::string& name, const std::string& setting, const char* folderKey,
                   std::span<const std::string_view> tried, const char* what, FileKind kind);
    // Tells the observer of a file named at byte `offset` of the line.
    void Named(Run& run, const std::string& name, std::size_t offset, FileKind kind,
               const std::filesystem::path& found);

    // `offset` is a byte offset in the line being read.
    void Add(Run& run, Check id, std::size_t offset, std::string message);
    void AddRef(Run& run, Reference::Kind kind, const std::string& name, const char* said, std::size_t offset, int from,
                std::string script = {});
    // Lookups that start at the current section start one further on once a
    // ">>" line has moved the index past it; fixed when the run ends.
    static constexpr int kFromSection = -1;

    // A name "out" hides, where it was written.
    struct Erased {
        std::string File;
        int Line;
        int Column;
        std::string Name;
    };

    const GameFolder& game_;
    Report& report_;
    LintObserver* observer_ = nullptr;
    // Names of every sprite loaded anywhere, case folded: the sprite list
    // matches names without regard to letter case (sjis::FoldCase).
    std::unordered_set<std::string> loaded_;
    std::vector<Erased> erased_;
    // The interpreter's own readers of values, flags and choices; its flags
    // stay 0.
    vr::ScriptCore probe_;
};

}  // namespace vrtool::lint
