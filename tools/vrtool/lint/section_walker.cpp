/*
 * Replays one script section line by line against a Run record, turning what it finds into report
 * entries and references. Walk passes the lines to ReadOne, which classifies them, checks where
 * prefix and keyword sit, and hands flow lines to Flow and commands to the handler of their
 * family. These handlers build up the Run, so the result depends on line order. After the last
 * line, Finish judges the section as a whole, and Walk then settles the start of lookups that had
 * to wait for the section's flow to be known.
 */
#include "tools/vrtool/lint/section_walker.h"

#include "tools/vrtool/lint/words.h"

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/script/core/choice_state.h"

#include <strings.h>

namespace vrtool::lint {

namespace {

constexpr const char* kPrefixes[] = {"<<", "--", "++", "##", "@@", ">>"};

// Order in kPrefixes does not matter here, since any match will do. A text shorter than two bytes
// gives a shorter substr and matches nothing.
bool StartsWithPrefix(std::string_view text) {
    for (const char* prefix : kPrefixes)
        if (text.substr(0, 2) == prefix) return true;
    return false;
}

std::string FirstWord(const std::string& text) {
    const vr::StringList words = Words(text);
    return words.empty() ? std::string() : words[0];
}

// Compares the whole word, case included, unlike the reader, which finds a keyword anywhere in the
// line.
bool IsKeywordOf(const vr::CommandFamily& family, std::string_view word) {
    for (const auto& entry : family.Commands)
        if (word == entry.Keyword) return true;
    return false;
}

}  // namespace

// Keeps references to both arguments, so the game and the report must outlive the walker.
SectionWalker::SectionWalker(const GameFolder& game, Report& report) : game_(game), report_(report) {
    probe_.GameConfig = game.Config();
}

void SectionWalker::Walk(const ScriptFile& script, int index, std::vector<Reference>& out) {
    const vr::tagSCRIPTDATA& record = script.Sections()[static_cast<std::size_t>(index)];
    Run run;
    run.Script = &script;
    run.Index = index;
    run.Out = &out;
    // `out` may already hold references of other sections; those from here on belong to this run,
    // and only they may be changed.
    run.FirstRef = out.size();
    const std::size_t firstRef = run.FirstRef;
    const auto end = std::min<std::size_t>(static_cast<std::size_t>(record.EndLine), script.Lines().size());
    for (auto i = static_cast<std::size_t>(record.StartLine); i < end; ++i) {
        run.Line = static_cast<int>(i) + 1;
        ReadOne(run, script.Lines()[i]);
    }
    Finish(run);
    // Lookups from the current section: after a ">>" line the index stands
    // on the next one.
    const bool moved = run.FlowNext && index + 1 < script.SectionCount();
    // This must wait for the last line, as a ">>" below a branch still shifts that branch's
    // lookup. In section 3 of 8, pending references start at 4 with such a line and at 3 without.
    // In the last section they stay on it.
    for (std::size_t i = firstRef; i < out.size(); ++i)
        if (out[i].From == kFromSection) out[i].From = moved ? index + 1 : index;
}

void SectionWalker::ReadOne(Run& run, std::string_view raw) {
    const ScriptLine line = ReadLine(raw);
    // Points to a local, so Current is valid only until this call returns.
    run.Current = &line;
    run.Raw = raw;
    // Comes before the test for an ended section, so comments below a jump are not reported as
    // dead lines.
    if (line.Kind == LineKind::kComment) return;
    if (run.Ended != 0) {
        if (!run.DeadReported) {
            Add(run, Check::kDeadLine, 0,
                "this line never runs: the section ends at line " + std::to_string(run.Ended) +
                    ", where the player leaves it");
            run.DeadReported = true;
        }
        return;
    }
    CheckContainment(run, line, raw);
    switch (line.Kind) {
        case LineKind::kMessage:
            if (line.Text.empty()) {
                if (run.BlankReported == 0) {
                    Add(run, Check::kBlankLine, 0, "an empty line in a section is an empty text line of it");
                    run.BlankReported = run.Line;
                }
            } else if (run.FirstText == 0) {
                run.FirstText = run.Line;
            }
            break;
        case LineKind::kFlow:
            // A flow mark further into the line has been reported by CheckContainment and adds no
            // branch or reference here.
            if (line.PrefixAt == 0) Flow(run, line);
            break;
        case LineKind::kCommand:
            // A keyword found inside another word still runs, as the player runs it.
            if (line.PrefixAt == 0 && line.Keyword >= 0) Command(run, line);
            break;
        case LineKind::kComment: break;
    }
}

void SectionWalker::CheckContainment(Run& run, const ScriptLine& line, std::string_view raw) {
    if (line.Kind == LineKind::kMessage) {
        if (line.Semicolon != std::string::npos) {
            Add(run, Check::kMessageSemicolon, line.Semicolon,
                "\";\" cuts this text line: the player shows only " + Quoted(line.Text));
        }
        return;
    }
    const std::string prefix(line.Prefix);
    const std::string runsAs = line.Family ? "a \"" + prefix + "\" command" : "a section-flow line";
    // A prefix further in decides how the line runs. The message depends on whether the line also
    // opens with a prefix, and the keyword is then not examined.
    if (line.PrefixAt != 0) {
        if (StartsWithPrefix(raw)) {
            Add(run, Check::kPrefixOrder, line.PrefixAt,
                "this \"" + std::string(raw.substr(0, 2)) + "\" line holds \"" + prefix +
                    "\", which the player looks for first: it runs as " + runsAs);
        } else {
            Add(run, Check::kMessageCommand, line.PrefixAt,
                "text line holds \"" + prefix + "\" and runs as " + runsAs +
                    " instead of being shown (prefixes are found anywhere in a line)");
        }
        return;
    }
    if (line.Kind != LineKind::kCommand) return;
    if (line.Keyword < 0) {
        Add(run, Check::kUnknownCommand, 2,
            "no \"" + prefix + "\" command in " + Quoted(line.Command) +
                " (keywords are lower case and matched exactly): the line does nothing");
        return;
    }
    const std::string word = FirstWord(line.Command);
    const std::string keyword = KeywordOf(line);
    if (word == keyword) return;
    // PrefixAt is 0 here, so adding the two prefix bytes makes this an offset into the raw line:
    // "load" found in "xload" has KeywordAt 1 and offset 3.
    const std::size_t at = line.KeywordAt + 2;
    if (IsKeywordOf(*line.Family, word)) {
        Add(run, Check::kKeywordInside, at,
            "this line runs as \"" + prefix + keyword + "\", not \"" + prefix + word +
                "\": keywords are found anywhere in a line, and \"" + keyword + "\" is tried before \"" + word + "\"");
    } else {
        Add(run, Check::kKeywordInside, at,
            Quoted(word) + " is no \"" + prefix + "\" command; the line runs as \"" + prefix + keyword +
                "\", found inside it");
    }
}

void SectionWalker::Flow(Run& run, const ScriptLine& line) {
    const std::string& rest = line.Command;
    if (rest.empty() || strcasecmp(rest.c_str(), "nowait") == 0) {
        // Set even in the last section, so that Finish does not add a dead-end report to the one
        // below. NextTag is left alone in that case.
        run.FlowNext = true;
        if (rest.empty()) run.ClickWait = true;
        const ScriptFile& script = *run.Script;
        if (run.Index + 1 >= script.SectionCount()) {
            Add(run, Check::kNextSection, 0,
                "\">>\" in the last section of " + script.Shown() +
                    ": there is no next section, so the next tick finds none and the player stops");
            return;
        }
        const std::string next(script.Header(run.Index + 1));
        run.NextTag = next;
        AddRef(run, Reference::kNext, next, "next section", 0, run.Index + 1);
        return;
    }
    // Surplus branches are stored too, because Finish compares their number with the captions.
    // They are reported once, at the first one over the limit, and get no reference.
    run.Branches.push_back({rest, run.Line});
    if (run.Branches.size() > static_cast<std::size_t>(vr::kChoicePositions)) {
        if (run.Branches.size() == static_cast<std::size_t>(vr::kChoicePositions) + 1) {
            Add(run, Check::kTooManyChoices, 0, "only the first ten branches of a section can be taken");
        }
        return;
    }
    // Later branches overwrite earlier ones: after ">>a" and ">>b", NextTag is "b".
    run.NextTag = rest;
    AddRef(run, Reference::kBranch, rest, "branch", 2, kFromSection);
}

void SectionWalker::Command(Run& run, const ScriptLine& line) {
    const std::string keyword = KeywordOf(line);
    // Families are told apart by address, so line.Family must point to these very objects.
    if (line.Family == &vr::kControlFamily) {
        ControlCommand(run, line, keyword);
    } else if (line.Family == &vr::kScreenFamily) {
        ScreenCommand(run, line, keyword);
    } else if (line.Family == &vr::kSoundFamily) {
        SoundCommand(run, line, keyword);
    } else if (line.Family == &vr::kClickPointFamily) {
        ClickPointCommand(run, line, keyword);
    }
}

// Reports through report_ with line numbers saved in the Run, not through Add, whose line and
// column would be those of the last line read.
void SectionWalker::Finish(Run& run) {
    const ScriptFile& script = *run.Script;
    // Choice k takes branch k.
    std::size_t branch = 0;
    // `branch` counts only branch references, skipping jumps and the like between them. With
    // captions "Yes" and "No" over ">>a" and ">>b", b gets "No", and a TimedDefault of 1 marks b.
    // The negative values of TimedDefault mark no branch.
    for (std::size_t i = run.FirstRef; i < run.Out->size(); ++i) {
        Reference& ref = (*run.Out)[i];
        if (ref.What != Reference::kBranch) continue;
        if (branch < run.CaptionTexts.size()) ref.Caption = run.CaptionTexts[branch];
        if (run.TimedDefault >= 0 && static_cast<std::size_t>(run.TimedDefault) == branch) ref.TimedDefault = true;
        ++branch;
    }
    if (run.OpenIf != 0) {
        report_.Add(Check::kUnclosedIf, script.Shown(), run.OpenIf, 3,
                    "\"if\" without \"endif\" in its section: when false, the rest of the section is skipped; when "
                    "true, the block stays open into the sections after it");
    }
    if (run.ChoiceLine != 0 && run.Captions != run.Branches.size()) {
        report_.Add(Check::kChoiceCount, script.Shown(), run.ChoiceLine, 3,
                    std::to_string(run.Captions) + " choices but " + std::to_string(run.Branches.size()) +
                        " branches (\">>name\" lines) in this section: choice k takes branch k");
    }
    // A jump or script change counts as a way on, whether or not its target exists; that lookup is
    // not made here.
    const bool leadsOn = run.FlowNext || !run.Branches.empty() || run.Ended != 0 || run.Leaves;
    if (!leadsOn) {
        report_.Add(Check::kDeadEnd, script.Shown(), script.HeaderLine(run.Index), 1,
                    "nothing in section " + Quoted(script.Name(run.Index)) +
                        " names a section to run next (no \">>\", jump, choice or end): the next tick finds none and "
                        "the player stops");
    } else if (run.ClickTimeoutLine != 0 && run.NextTag.empty()) {
        report_.Add(Check::kDeadEnd, script.Shown(), run.ClickTimeoutLine, 3,
                    "when this wait runs out before the click, no section is set to run next and the player stops");
    }
    // Blank lines do not set FirstText, so a section holding only those is not reported here. A
    // choice also excuses the missing wait.
    if (run.FirstText != 0 && !run.ClickWait && run.ChoiceLine == 0) {
        report_.Add(Check::kTextWithoutWait, script.Shown(), run.FirstText, 1,
                    "section " + Quoted(script.Name(run.Index)) +
                        " has text but never waits for a click (no \">>\"), so the text is not shown");
    }
}

// Only for use while a line is being read, since position comes from run.Line and run.Raw.
void SectionWalker::Add(Run& run, Check id, std::size_t offset, std::string message) {
    report_.Add(id, run.Script->Shown(), run.Line, ColumnOf(run.Raw, offset), std::move(message));
}

void SectionWalker::AddRef(Run& run, Reference::Kind kind, const std::string& name, const char* said,
                           std::size_t offset, int from, std::string script) {
    Reference ref;
    ref.What = kind;
    ref.Script = std::move(script);
    ref.Name = name;
    ref.Said = said;
    ref.Line = run.Line;
    ref.Column = ColumnOf(run.Raw, offset);
    ref.From = from;
    // The condition is copied as it stands at this line, so a reference keeps it after the block
    // closes.
    if (run.OpenIf != 0) {
        ref.Condition = run.IfText;
        ref.Otherwise = run.OpenElse != 0;
    }
    run.Out->push_back(std::move(ref));
}

void SectionWalker::Named(Run& run, const std::string& name, std::size_t offset, FileKind kind,
                          const std::filesystem::path& found) {
    if (observer_ != nullptr) observer_->OnFile(*run.Script, run.Line, ColumnOf(run.Raw, offset), name, kind, found);
}

}  // namespace vrtool::lint
