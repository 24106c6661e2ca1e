// What the linter knows of each command's arguments: the values and flags
// it converts, the sections and files it names, and how it ends the run.

#include "tools/vrtool/lint/section_walker.h"

#include "tools/vrtool/lint/words.h"

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/images/image_types.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/tagGAMEDATAINDEX.h"
#include "engine/script/commands/screen_args.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/choice_state.h"
#include "engine/script/core/colour_names.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/script_error.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <strings.h>

namespace vrtool::lint {

namespace {

// The comparison operators of "if", in the order they are tried.
constexpr const char* kOperators[] = {"==", "!=", ">", "<", ">=", "<="};
// Operators of "set": the first character of the fourth token.
constexpr std::string_view kSetOperators = "+-*/";
constexpr std::int32_t kMaxFlushTenths = 600;  // the player shortens longer flashes
constexpr std::size_t kMaxSpriteNames = 128;   // "load" and sprite sets read no more
// Derived from the field itself, less one byte, so the limit follows any change to the size of
// Caption.
constexpr std::size_t kCaptionBytes = sizeof(vr::tagGAMEDATAINDEX::Caption) - 1;

// Looks at the first character only: "12a" passes and "-5" does not. A caller that needs the value
// must still convert the token.
bool IsNumberToken(const std::string& token) { return !token.empty() && token[0] >= '0' && token[0] <= '9'; }

// Byte offset of `token` in the line, searched after the keyword.
std::size_t OffsetOf(const ScriptLine& line, const std::string& token) {
    // Skips the two characters of the prefix and the keyword, so a short argument is not found
    // inside the command's own name. With KeywordAt 0 and "set" the search starts at 5.
    const std::size_t from = 2 + line.KeywordAt + std::strlen(KeywordOf(line));
    // The start is capped at the length of the text, so a command without arguments does not
    // search past its end.
    const std::size_t at = vr::sjis::Find(line.Text, token, std::min(from, line.Text.size()));
    // A token that is not found is reported at the place just after the prefix.
    return at == vr::sjis::npos ? 2 : at;
}

}  // namespace

// Checks one operand by having probe_ convert it and turning what it throws into reports. The
// position comes from run.Current, which must therefore be the line that holds the token.
void SectionWalker::Value(Run& run, const std::string& token) {
    const std::size_t at = OffsetOf(*run.Current, token);
    // A token with "cl_" anywhere in it is judged as a colour name and nothing else, so a misspelt
    // colour is not reported as a bad number too. Case does not matter in the match.
    if (vr::sjis::Contains(token, "cl_")) {
        const bool known = std::any_of(std::begin(vr::kColourNames), std::end(vr::kColourNames),
                                       [&](const vr::ColourName& c) { return strcasecmp(token.c_str(), c.Name) == 0; });
        if (!known) Add(run, Check::kColourName, at, Quoted(token) + " is not a colour name: its value is 0");
        return;
    }
    try {
        // The value is dropped; what matters is whether the conversion throws.
        probe_.GetFlagValue(token);
    } catch (const vr::EConvertError&) {
        Add(run, Check::kBadNumber, at,
            Quoted(token) +
                " is not a number, flag or colour: the player stops the section here with a "
                "conversion error");
    } catch (const vr::ScriptError& error) {
        Add(run, Check::kFlagRange, at, error.what());
    }
}

// Checks a token that a command writes to. It returns true only for a valid flag, after telling
// the observer; on false the problem has been reported, and callers such as "set" and "random"
// skip their other arguments.
bool SectionWalker::FlagTarget(Run& run, const std::string& token, const char* command) {
    const std::size_t at = OffsetOf(*run.Current, token);
    std::int32_t group = 0, index = 0;
    try {
        if (probe_.GetFlagIndex(token.c_str(), group, index)) {
            // The observer is optional. It gets one flat flag number made from group and index:
            // group 2, index 5 becomes twice kFlagsPerGroup plus 5.
            if (observer_ != nullptr) {
                observer_->OnFlagSet(*run.Script, run.Line, ColumnOf(run.Raw, at), token,
                                     group * vr::kFlagsPerGroup + index, command);
            }
            return true;
        }
        Add(run, Check::kFlagRange, at,
            Quoted(token) + " is not a flag (f0 to f9999): this \"" + command + "\" does nothing");
    } catch (const vr::EConvertError&) {
        Add(run, Check::kBadNumber, at,
            Quoted(token) + " is not a flag number: the player stops the section here with a conversion error");
    } catch (const vr::ScriptError& error) {
        Add(run, Check::kFlagRange, at, error.what());
    }
    return false;
}

// Checks the commands that set flags, steer the run or mark saves. Two kinds of ending are kept
// apart: "jump" and "changesec" store their line in run.Ended, while the dialogs and exits set
// run.Leaves.
void SectionWalker::ControlCommand(Run& run, const ScriptLine& line, const std::string& keyword) {
    const vr::StringList t = Words(line.Args);
    if (keyword == "if" || keyword == "else" || keyword == "endif") {
        Conditional(run, line, keyword);
    } else if (keyword == "set") {
        if (t.empty() || !FlagTarget(run, t[0], "set")) return;
        // In "set f1 = f2 + 3" the words are f1, =, f2, + and 3, so the operands are words 2 and 4
        // counted from zero and the operator is word 3. The "=" itself is not checked.
        if (t.size() >= 3) Value(run, t[2]);
        if (t.size() >= 5) Value(run, t[4]);
        if (t.size() >= 4 && !t[3].empty()) {
            // Only the first character of the operator counts, so "+x" is taken as "+".
            if (kSetOperators.find(t[3][0]) == std::string_view::npos) {
                Add(run, Check::kSetOperator, OffsetOf(line, t[3]),
                    "operator " + Quoted(t[3]) + " is not +, -, * or /: the flag is left unchanged");
            }
            std::int32_t divisor = 1;
            // Only a divisor written as a number can be judged here. For "/ f5" the conversion
            // fails and nothing is reported, as the flag's value is known only when the game runs.
            if (t[3][0] == '/' && t.size() >= 5 && vr::TryStrToInt(t[4], divisor) && divisor == 0) {
                Add(run, Check::kValueRange, OffsetOf(line, t[4]),
                    "division by 0 has no value: the player stops the section here");
            }
        }
    } else if (keyword == "random") {
        if (t.empty() || !FlagTarget(run, t[0], "random")) return;
        std::int32_t maximum = 0;
        if (t.size() < 2) return;
        // The maximum must be a literal number, so a flag name in this place gets this report as
        // well.
        if (!vr::TryStrToInt(t[1], maximum)) {
            Add(run, Check::kNumberDefault, OffsetOf(line, t[1]),
                "maximum " + Quoted(t[1]) + " is not a number: the player draws below 10");
        } else if (maximum == 0) {
            Add(run, Check::kValueRange, OffsetOf(line, t[1]),
                "a maximum of 0 has no value: the player stops the section here");
        }
    } else if (keyword == "checkld" || keyword == "getmiditime") {
        if (!t.empty()) FlagTarget(run, t[0], keyword.c_str());
    } else if (keyword == "jump") {
        if (t.empty()) return;
        AddRef(run, Reference::kJump, t[0], "jump target", OffsetOf(line, t[0]), 0);
        run.Ended = run.Line;
    } else if (keyword == "wait") {
        // The probe parses the wait, and its mode and target are then read back from probe_.Waits,
        // so the words are not split by a second set of rules here.
        probe_.GetWaitTime(line.Args.c_str());
        const bool clickWait = probe_.Waits.ClickWait;
        const std::string tag = probe_.Waits.WaitJumpTag;
        // The probe is shared by the commands checked later, so the click wait is not left pending
        // on it.
        probe_.WaitForClick = false;
        std::int32_t number = 0;
        // A single word is the time itself; with two or three words the time is the second. "wait
        // 20" tests word 0 and "wait 1 20" tests word 1. More than three words are reported
        // whatever they hold.
        if (t.size() > 3 || (!t.empty() && !vr::TryStrToInt(t[t.size() == 1 ? 0 : 1], number))) {
            Add(run, Check::kNumberDefault, 2, "the wait's time is not read as a number: it waits 0.5 s");
        }
        // Only a click wait can use its target, so only then does the tag become a reference; with
        // a plain wait it is reported as unused.
        if (clickWait) {
            run.ClickWait = true;
            run.ClickTimeoutLine = run.Line;
            if (!tag.empty()) AddRef(run, Reference::kTimeout, tag, "wait target", OffsetOf(line, tag), kFromSection);
        } else if (!tag.empty()) {
            Add(run, Check::kWaitTagUnused, OffsetOf(line, tag),
                "a plain wait (mode 0) never runs " + Quoted(tag) + "; a click wait needs a mode other than 0");
        }
    } else if (keyword == "changesec") {
        if (t.empty()) return;
        // The section to run comes from a ">>" line earlier in this section, kept in run.NextTag;
        // the command's own word names the script.
        if (run.NextTag.empty()) {
            Add(run, Check::kDeadEnd, OffsetOf(line, t[0]),
                "changesec does not choose a section, and no \">>\" line before it in this section names one: the "
                "new script is searched for an empty name and the player stops");
        } else {
            // What the lines before named is looked up in the new script.
            auto& out = *run.Out;
            // Only entries from index FirstRef on are looked at, so references stored before that
            // stay. Those that already name a script stay too, since their target does not depend
            // on the change.
            out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(run.FirstRef), out.end(),
                                     [](const Reference& ref) { return ref.Script.empty(); }),
                      out.end());
            AddRef(run, Reference::kScript, run.NextTag, "section", OffsetOf(line, t[0]), 0, t[0]);
        }
        // Set in both cases, with or without a known section, because the lines after changesec
        // are not reached.
        run.Ended = run.Line;
    } else if (keyword == "svpoint") {
        // The words are script, section and caption, so the reference is looked up in the script
        // named by the first word.
        if (t.size() >= 2)
            AddRef(run, Reference::kSavePoint, t[1], "save point section", OffsetOf(line, t[1]), 0, t[0]);
        if (t.size() < 3) {
            Add(run, Check::kSaveCaption, 2,
                "save point without a caption: a save shows the caption of the save point before, or none");
        } else if (vr::persist::IsEmptySlotText(t[2])) {
            // Tested before the length, as a caption with this mark prevents the save altogether.
            Add(run, Check::kSaveCaption, OffsetOf(line, t[2]),
                "the caption holds \"－\", the mark of an empty slot: saving here clears the slot and writes no save "
                "file");
        } else if (t[2].size() > kCaptionBytes) {
            // The limit is in bytes, and a full-width Shift-JIS character takes two of them. A
            // caption of exactly kCaptionBytes still fits.
            Add(run, Check::kSaveCaption, OffsetOf(line, t[2]),
                "the caption is longer than " + std::to_string(kCaptionBytes) + " bytes and is cut");
        }
    } else if (keyword == "save" || keyword == "load") {
        // After the dialog the player jumps to the first word of the text.
        if (t.empty()) return;
        AddRef(run, Reference::kJump, t[0], "section after the dialog", OffsetOf(line, t[0]), 0);
        run.Leaves = true;
    } else if (keyword == "end" || keyword == "sys_exit" || keyword == "sysinactive") {
        run.Leaves = true;
    }
}

// Follows one block at a time through run.OpenIf and run.OpenElse, which hold line numbers, with 0
// for none. An "if" opens the block, "else" marks its second half and "endif" resets both.
void SectionWalker::Conditional(Run& run, const ScriptLine& line, const std::string& keyword) {
    // The skip of a false "if" stops only at lines whose whole rest after
    // "++" is the word.
    const std::string_view raw = run.Raw;
    const std::size_t plus = vr::sjis::Find(raw, "++");
    const std::string rest = plus == vr::sjis::npos ? std::string() : std::string(raw.substr(plus + 2));
    // "++endif" leaves "endif" and matches in any case of letters, while "++ endif" or a trailing
    // comment leaves more than the word and does not.
    const bool marker = strcasecmp(rest.c_str(), keyword.c_str()) == 0;
    const vr::StringList t = Words(line.Args);
    if (keyword == "if") {
        // The inner "if" is reported but still handled: it replaces OpenIf below, so the next
        // "endif" closes both, just as the message says.
        if (run.OpenIf != 0) {
            Add(run, Check::kNestedIf, 2,
                "\"if\" inside the \"if\" of line " + std::to_string(run.OpenIf) +
                    ": blocks do not nest, and the inner \"endif\" ends both");
        }
        // Without a condition no block is opened, so OpenIf keeps its former value.
        if (t.empty()) return;
        // In "f1 == 3" words 0 and 2 are the operands and word 1 is the operator.
        Value(run, t[0]);
        if (t.size() >= 3) Value(run, t[2]);
        if (t.size() == 1) {
            Add(run, Check::kLoneIf, OffsetOf(line, t[0]),
                "\"if " + vr::sjis::ToUtf8(t[0]) +
                    "\" is true when the value is 0 (a lone value is compared \"== 0\")");
        } else if (std::none_of(std::begin(kOperators), std::end(kOperators),
                                [&](const char* op) { return t[1] == op; })) {
            Add(run, Check::kConditionOperator, OffsetOf(line, t[1]),
                Quoted(t[1]) +
                    " is not an operator (==, !=, >, <, >=, <=): this \"if\" does nothing and the lines "
                    "after it always run");
        }
        // The block opens even after a bad operator, so its "else" and "endif" are not reported as
        // strays on top of the real mistake.
        run.OpenIf = run.Line;
        run.OpenElse = 0;
        run.IfText = line.Args;
        return;
    }
    if (run.OpenIf == 0 && keyword == "endif") {
        Add(run, Check::kStrayEndif, 2, "\"endif\" without an open \"if\" in this section");
        return;
    }
    if (run.OpenIf == 0) {
        Add(run, Check::kElseMisuse, 2,
            "\"else\" without an open \"if\" in this section: it skips to the next \"endif\", or runs on");
        return;
    }
    // The line of the first "else" was stored in OpenElse, so any value but 0 here means this
    // block already has one.
    if (keyword == "else" && run.OpenElse != 0) {
        Add(run, Check::kElseMisuse, 2,
            "second \"else\" in the block of line " + std::to_string(run.OpenIf) +
                ": the skip stops only at the first");
    }
    // A badly written marker is reported, yet the block state below still changes as if it were
    // good. One mistake thus gives one report and does not upset the blocks that follow.
    if (!marker) {
        // Points at the "++" of the raw line, or at its start if there is none.
        Add(run, Check::kElseMisuse, plus == vr::sjis::npos ? 0 : plus,
            "the skip of a false \"if\" does not stop at this " + keyword + ": the line must be exactly \"++" +
                keyword + "\" (no blanks, text or comment around it)");
    }
    if (keyword == "else") {
        run.OpenElse = run.Line;
    } else {
        run.OpenIf = 0;
        run.OpenElse = 0;
    }
}

// Runs the matching choice parser on the probe and copies what it found into the run, so captions
// and default are those the parser really reads.
void SectionWalker::Choice(Run& run, const ScriptLine& line, const std::string& keyword) {
    const vr::StringList t = Words(line.Args);
    probe_.InitSelectShowList();
    // The probe keeps its choices between calls. Without this reset, captions from an earlier
    // choice could be counted for this one.
    probe_.Choices = vr::ChoiceState{};
    if (keyword == "select") probe_.SelectExecPlain(line.Args.c_str());
    if (keyword == "select_t") probe_.SelectExecTimed(line.Args.c_str());
    if (keyword == "sys_sel") probe_.SelectExecSys(line.Args.c_str());
    run.ChoiceLine = run.Line;
    run.Captions = probe_.Choices.SelectList.size();
    run.CaptionTexts = probe_.Choices.SelectList;
    if (keyword == "select_t") run.TimedDefault = probe_.Choices.SelectDefault;
    // With ten positions, a line of 12 words gives 12 - 10 = 2 dropped.
    if (t.size() > static_cast<std::size_t>(vr::kChoicePositions)) {
        Add(run, Check::kTooManyChoices, 2,
            "a choice command reads ten words, leading ones included: " +
                std::to_string(t.size() - static_cast<std::size_t>(vr::kChoicePositions)) + " are dropped");
    }
    // A default of -1 means the parser found a section tag for the time-out instead of a choice
    // number, so the tag is recorded as a reference.
    if (keyword == "select_t" && probe_.Choices.SelectDefault == -1) {
        const std::string& tag = probe_.Choices.SelectTimeoutTag;
        AddRef(run, Reference::kTimeout, tag, "time-out section", OffsetOf(line, tag), kFromSection);
        // The extra report appears only if this script has no section of that name, which suggests
        // that the word was meant as a choice.
        if (run.Script->FindAnywhere(tag) < 0) {
            Add(run, Check::kTimeoutDefault, OffsetOf(line, tag),
                "select_t reads " + Quoted(tag) +
                    " as the section to run at the time-out (the word after the time is always the default), not "
                    "as a choice");
        }
    }
}

// Checks the commands that change what is on the screen. Sprite commands also fill loaded_ and
// erased_, which CheckErasedSprites compares later.
void SectionWalker::ScreenCommand(Run& run, const ScriptLine& line, const std::string& keyword) {
    const vr::StringList t = Words(line.Args);
    if (keyword == "select" || keyword == "select_t" || keyword == "sys_sel") {
        Choice(run, line, keyword);
    } else if (keyword == "show_sel") {
        if (t.empty()) return;
        Value(run, t[0]);
        // The test for equality lets the report appear once, at the line just past the limit; the
        // count goes on rising but stays silent.
        if (++run.ShowSel == vr::kChoicePositions + 1) {
            Add(run, Check::kTooManyChoices, 2, "more than ten show_sel lines: this one and later ones are ignored");
        }
    } else if (keyword == "select_ex") {
        run.Leaves = true;  // the click points choose
    } else if (keyword == "back") {
        if (line.Args.empty()) return;
        // With "dir" as second word the picture is looked up from the game folder itself, not from
        // GraphicsPath.
        if (t.size() >= 2 && strcasecmp(t[1].c_str(), "dir") == 0) {
            const std::string path = game_.Dir().string() + "\\" + t[0];
            std::filesystem::path found;
            // The name is tried as written before the image extensions are tried on it.
            if (vr::Paths().IsFile(path)) {
                found = vr::Paths().Resolve(path).value_or(std::filesystem::path());
            } else if (auto picture = game_.FindWith(path, vr::kImageExtensions)) {
                found = picture->Path;
            } else {
                Add(run, Check::kMissingFile, OffsetOf(line, t[0]),
                    "picture " + Quoted(t[0]) + " is not in the game folder");
            }
            // The file is recorded whether found or not; an empty path stands for a missing one.
            Named(run, t[0], OffsetOf(line, t[0]), FileKind::kPicture, found);
            return;
        }
        // One word: the whole text names the file, blanks and all.
        Picture(run, t.size() < 2 ? line.Args : t[0]);
    } else if (keyword == "load") {
        SpriteNames(run, line.Args);
    } else if (keyword == "draw") {
        // The names are optional in the parsed arguments: a "draw" without them leaves nothing to
        // look up.
        const vr::DrawArgs draw = vr::ParseDrawArgs(line.Args, t);
        if (draw.ImageNames) SpriteNames(run, *draw.ImageNames);
    } else if (keyword == "out") {
        const vr::OutArgs out = vr::ParseOutArgs(line.Args, t);
        if (out.EraseNames) ErasedNames(run, *out.EraseNames);
    } else if (keyword == "ldset") {
        const auto set =
            game_.FindWith(game_.DataPath(game_.Config().GraphicsPath) + "\\" + line.Args, vr::kContainerExtensions);
        // The whole argument text is the name of the set, while the position uses its first word.
        // If there are no words, the text itself is searched for.
        Named(run, line.Args, OffsetOf(line, t.empty() ? line.Args : t[0]), FileKind::kSpriteSet,
              set ? set->Path : std::filesystem::path());
        if (!set) {
            Add(run, Check::kMissingFile, OffsetOf(line, t.empty() ? line.Args : t[0]),
                "sprite set " + Quoted(line.Args) + " is not in the graphics folder");
            return;
        }
        vr::StringList lines;
        vr::TVrBinIO().LoadTargetFile(set->Type, set->Path, lines);
        // Reading ends at the first empty line or after kMaxSpriteNames lines, so entries beyond
        // either point are not checked.
        for (std::size_t i = 0; i < lines.size() && i < kMaxSpriteNames && !lines[i].empty(); ++i) {
            const vr::StringList parts = Words(lines[i]);
            // The third word is the picture's name. It counts as loaded even if its file is
            // missing, so a later "out" of it brings no second report.
            if (parts.size() >= 3) loaded_.insert(vr::sjis::FoldCase(parts[2]));
            if (parts.size() >= 3 && !game_.FindPicture(parts[2])) {
                // The position is that of the "ldset" command, so the line within the set file is
                // given in the text, counted from 1.
                Add(run, Check::kMissingFile, OffsetOf(line, t.empty() ? line.Args : t[0]),
                    "picture " + Quoted(parts[2]) + " of sprite set " + game_.Shown(set->Path) + " (line " +
                        std::to_string(i + 1) + ") is not in the graphics folder");
            }
        }
    } else if (keyword == "aviplay") {
        run.ClickWait = true;  // a movie is a click wait, found or not
        if (t.empty()) {
            Add(run, Check::kMediaName, 2, "aviplay without a movie name");
            return;
        }
        std::string name = game_.DataPath(game_.Config().MoviePath) + "\\" + t[0];
        // "op" is looked up as "op.avi", while a name with any extension is left as written.
        if (vr::ExtensionOf(t[0]).empty()) name += ".avi";
        Named(run, t[0], OffsetOf(line, t[0]), FileKind::kMovie,
              vr::Paths().IsFile(name) ? vr::Paths().Resolve(name).value_or(std::filesystem::path())
                                       : std::filesystem::path());
        if (!vr::Paths().IsFile(name)) {
            Add(run, Check::kMissingFile, OffsetOf(line, t[0]),
                "movie " + Quoted(t[0]) + " is not in the MoviePath folder" +
                    (game_.Config().MoviePath.empty() ? " (SYSCFG sets none)" : ""));
        }
    } else if (keyword == "flush") {
        std::int32_t tenths = 0;
        if (t.empty()) return;
        if (!vr::TryStrToInt(t[0], tenths)) {
            // The number must be a literal one. A value of 600 passes the next test and 601 is
            // reported.
            Add(run, Check::kBadNumber, OffsetOf(line, t[0]),
                Quoted(t[0]) + " is not a number: the player stops the section here with a conversion error");
        } else if (tenths > kMaxFlushTenths) {
            Add(run, Check::kFlushLimit, OffsetOf(line, t[0]),
                "a flush lasts at most " + std::to_string(kMaxFlushTenths) + " tenths of a second");
        }
    }
}

// Checks voices first, as they take the whole argument text, then music and sounds, which take the
// first word. Any other keyword is ignored.
void SectionWalker::SoundCommand(Run& run, const ScriptLine& line, const std::string& keyword) {
    const vr::tagGAMECONFIG& config = game_.Config();
    if (keyword == "mv" || keyword == "wv") {
        // The whole rest of the line names the voice, without extension.
        if (line.Args.empty()) return;
        // The extension is added to whatever is written: "v01" becomes "v01.wav", and "v01.wav"
        // would become "v01.wav.wav".
        const std::string path = game_.DataPath(config.VoicePath) + "\\" + line.Args + ".wav";
        Named(run, line.Args, OffsetOf(line, line.Args), FileKind::kVoice,
              vr::Paths().IsFile(path) ? vr::Paths().Resolve(path).value_or(std::filesystem::path())
                                       : std::filesystem::path());
        if (!vr::Paths().IsFile(path)) {
            Add(run, Check::kMissingFile, OffsetOf(line, line.Args),
                "voice " + Quoted(line.Args + ".wav") + " is not in the VoicePath folder" +
                    (config.VoicePath.empty() ? " (SYSCFG sets none)" : ""));
        }
        return;
    }
    if (keyword != "se" && keyword != "bgm") return;
    const vr::StringList t = Words(line.Args);
    if (t.empty()) {
        Add(run, Check::kMediaName, 2, "\"" + keyword + "\" without a file name");
        return;
    }
    const std::string_view ext = vr::ExtensionOf(t[0]);
    // A name without an extension passes, since MediaFile tries the known ones. A foreign one such
    // as .mp3 is reported here and returns, so it does not get a missing-file report as well.
    if (!ext.empty() && std::none_of(kSoundExtensions.begin(), kSoundExtensions.end(), [&](std::string_view known) {
            return ext.size() == known.size() && strncasecmp(ext.data(), known.data(), ext.size()) == 0;
        })) {
        Add(run, Check::kMediaName, OffsetOf(line, t[0]),
            Quoted(t[0]) + ": only .mid and .wav files are played; this plays nothing");
        return;
    }
    // Value and key are picked by the same test, so a report names the setting that was really
    // searched.
    const std::string& setting = keyword == "bgm" ? config.BgmPath : config.SePath;
    const char* key = keyword == "bgm" ? "BgmPath" : "SePath";
    MediaFile(run, t[0], setting, key, kSoundExtensions, keyword == "bgm" ? "music" : "sound",
              keyword == "bgm" ? FileKind::kMusic : FileKind::kSound);
}

// Checks the click point commands: pictures they show, sections they lead to and the point where
// the section is left.
void SectionWalker::ClickPointCommand(Run& run, const ScriptLine& line, const std::string& keyword) {
    const vr::StringList t = Words(line.Args);
    if (keyword == "qimg") {
        if (!t.empty()) Picture(run, t[0]);
    } else if (keyword == "qset") {
        // The target is the fifth word; a shorter "qset" names no section and adds no reference.
        if (t.size() >= 5) AddRef(run, Reference::kJump, t[4], "click point target", OffsetOf(line, t[4]), 0);
    } else if (keyword == "qstart") {
        run.Leaves = true;  // a click on a point chooses
    }
}

// Looks a picture up, records its use and reports it if missing. Use is recorded before the
// return, so missing pictures are listed too. The name must stand in run.Current for the position
// to be right.
void SectionWalker::Picture(Run& run, const std::string& name) {
    const auto found = game_.FindPicture(name);
    Named(run, name, OffsetOf(*run.Current, name), FileKind::kPicture, found ? found->Path : std::filesystem::path());
    if (found) return;
    const vr::tagGAMECONFIG& config = game_.Config();
    // The list of tried extensions is added only for a name without one of its own.
    Add(run, Check::kMissingFile, OffsetOf(*run.Current, name),
        "picture " + Quoted(name) + " is not in the GraphicsPath folder" +
            (config.GraphicsPath.empty() ? " (SYSCFG sets none)" : "") +
            (vr::ExtensionOf(name).empty() ? " (tried .BMP, .PNG, .GGF, .GEF)" : ""));
}

// Reads groups of x, y and name in which the numbers may be left out. In "10 20 a b" the numbers
// belong to a, and b is a group of its own without a position.
void SectionWalker::SpriteNames(Run& run, const std::string& text) {
    const vr::StringList t = Words(text);
    std::size_t names = 0;
    int state = 0;  // 0 x, 1 y, 2 name
    for (std::size_t i = 0; i < t.size() && names < kMaxSpriteNames;) {
        std::int32_t value = 0;
        if (state < 2) {
            // A number is used up; anything else is the group's next part.
            if (IsNumberToken(t[i]) && vr::TryStrToInt(t[i], value)) ++i;
            // The state moves on even when no word was used up. That lets a group skip its
            // numbers, and it ensures that the loop always reaches the name step.
            ++state;
            continue;
        }
        Picture(run, t[i]);
        // Entered whether or not the file exists, and case folded to match the lookup in
        // CheckErasedSprites.
        loaded_.insert(vr::sjis::FoldCase(t[i]));
        state = 0;
        ++names;
        ++i;
    }
}

// Only notes the names and where they stand. The sprite may be loaded by a line that is walked
// later, so nothing can be judged yet.
void SectionWalker::ErasedNames(Run& run, const std::string& text) {
    const vr::StringList t = Words(text);
    for (std::size_t i = 0; i < t.size() && i < kMaxSpriteNames; ++i) {
        erased_.push_back({run.Script->Shown(), run.Line, ColumnOf(run.Raw, OffsetOf(*run.Current, t[i])), t[i]});
    }
}

// Reports erased names that nothing loads. It must run after all scripts are walked: before that,
// loaded_ is incomplete and good names would be reported.
void SectionWalker::CheckErasedSprites() {
    for (const Erased& name : erased_) {
        // Folded in the same way as the entries of loaded_, so "Hero" and "HERO" are one sprite.
        if (loaded_.contains(vr::sjis::FoldCase(name.Name))) continue;
        report_.Add(
            Check::kUnknownSprite, name.File, name.Line, name.Column,
            "no \"load\", \"draw\" or sprite set of the game loads a picture as " + Quoted(name.Name) +
                ", so \"out\" finds no sprite of that name" +
                (IsNumberToken(name.Name) ? " (once a word of the line is no sprite number, every word is a name)"
                                          : ""));
    }
    // Emptied so that a second call does not repeat the reports; loaded_ is kept.
    erased_.clear();
}

// Shared by music and sounds. The caller passes the folder's value for the search and its key for
// the message, along with the extensions to try.
void SectionWalker::MediaFile(Run& run, const std::string& name, const std::string& setting, const char* folderKey,
                              std::span<const std::string_view> tried, const char* what, FileKind kind) {
    const auto found = game_.FindWith(game_.DataPath(setting) + "\\" + name, tried);
    Named(run, name, OffsetOf(*run.Current, name), kind, found ? found->Path : std::filesystem::path());
    if (found) return;
    // An unset folder is mentioned in the text, as the cause then lies in the configuration and
    // not in the script.
    Add(run, Check::kMissingFile, OffsetOf(*run.Current, name),
        std::string(what) + " " + Quoted(name) + " is not in the " + folderKey + " folder" +
            (setting.empty() ? " (SYSCFG sets none)" : "") +
            (vr::ExtensionOf(name).empty() ? " (tried .mid, .wav)" : ""));
}

}  // namespace vrtool::lint
