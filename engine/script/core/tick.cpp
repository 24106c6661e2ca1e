// The game-loop tick: waits, the section run and the line classifier.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/script_limits.h"
#include "engine/script/core/tick_deadline.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace vr {

namespace {

// Clears Busy however the tick ends, a command's ScriptError included.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

// The line without a comment that starts after its first character, and
// without the blanks before that comment.
std::string_view WithoutComment(std::string_view line) {
    const std::size_t semicolon = sjis::Find(line, ';');
    if (semicolon == sjis::npos || semicolon == 0) return line;
    std::size_t end = semicolon;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return line.substr(0, end);
}

}  // namespace

void ScriptCore::InitScriptSystem(bool full) {
    SectionIndex = 0;
    PrevSectionIndex = 0;
    InitSelectShowList();
    Choices.SelectMode = kSelectNone;
    Requests.DataDialogRequest = kNoRequest;
    WaitForClick = false;
    Waits.ClickWait = false;
    Requests.MidiRequest = kNoRequest;
    Requests.AviRequest = kNoRequest;
    Choices.SelectDeadline = 0;
    ScreenDirty = true;
    ReturnCode = kTickNormal;
    Conditions.IfBlockActive = 0;
    AnimActive = false;
    ScrollActive = false;
    StopSensiteviClickPoint();
    Requests.TimeWndRequest = kNoRequest;
    Requests.HPGageRequest = kNoRequest;
    Requests.TargetRequest = kNoRequest;
    if (full) {
        Busy = false;
        InitFlagVal();
    }
}

std::int32_t ScriptCore::ScriptLoop(Presenter* canvas, QImage* backBuffer) {
    if (Busy) return kTickNormal;
    BusyScope scope(Busy);

    if (Waits.ClickWait) {
        if (!TickPassed(Clock().Now(), Waits.WaitUntil) && WaitForClick) return kTickNormal;
        // The click came in time: the wait's own section runs, if it named one.
        // At the deadline NextTag runs.
        if (!WaitForClick && !Waits.WaitJumpTag.empty()) NextTag = Waits.WaitJumpTag;
        Waits.ClickWait = false;
        WaitForClick = false;
    }
    if (Waits.TimedWait) {
        if (!TickPassed(Clock().Now(), Waits.WaitUntil)) return kTickNormal;
        Waits.TimedWait = false;
    }

    if (AnimActive) {
        AnimExec(backBuffer);
    } else if (ScrollActive) {
        ScrollExec(canvas, backBuffer);
    }

    if (WaitForClick || Choices.SelectMode != kSelectNone) return kTickNormal;
    if (ClickPoints.ClickSensitive && ClickPoints.ClickPointMode != 0) return kTickNormal;

    char name[kMaxSectionHeader + 1] = {};
    std::memcpy(name, NextTag.data(), std::min(NextTag.size(), sizeof name - 1));
    if (!GetScript(canvas, backBuffer, name)) return kTickNoSection;
    return ReturnCode;
}

bool ScriptCore::GetScript(Presenter* canvas, QImage* backBuffer, const char* name) {
    const std::string section = name ? name : "";
    NextTag.clear();
    TargetList.clear();
    MessageLines.clear();
    TargetLineCount = 0;

    tagSCRIPTDATA record{};
    if (GetScriptOffset(section.c_str(), record) == -1) return false;
    RunSectionIndex = SectionIndex;
    // Kept now: a command of the section may load another script.
    const std::string header(SectionHeader(record));
    SectionEndLine = record.EndLine;
    if (Observer) Observer->SectionStarted(section);

    StringList messages;
    std::size_t droppedLines = 0;  // message lines past kMostMessageLines
    // Each line is copied out before it runs (a command may load another
    // script), into one buffer that keeps its storage from line to line.
    std::string line;
    // A command may move CurrentLine: a jump, a script change or a false
    // condition chooses the next line that way.
    for (std::int32_t i = record.StartLine; i < SectionEndLine && i < static_cast<std::int32_t>(ScriptLines.size());
         i = CurrentLine + 1) {
        CurrentLine = i;
        line.assign(WithoutComment(ScriptLines[static_cast<std::size_t>(i)]));
        if (TagExec(canvas, backBuffer, line, section.c_str()) != 0) continue;
        if (messages.size() < kMostMessageLines) messages.push_back(line);
        else ++droppedLines;
    }
    if (droppedLines > 0 && debuglog::On())
        debuglog::WriteSjis("セクション ", section,
                            "：表示しきれないメッセージ " + std::to_string(droppedLines) + "行を切り捨てました（" +
                                std::to_string(kMostMessageLines) + "行まで）");

    CheckMsgList(messages);
    MessageLines = std::move(messages);
    if (!MessageLines.empty()) MessageLines.insert(MessageLines.begin(), header);
    // A click-or-timeout wait always waits for the click, even after ">>nowait".
    if (Waits.ClickWait && !WaitForClick) WaitForClick = true;
    if (debuglog::On()) debuglog::Write("行番号 " + std::to_string(CurrentLine));
    return true;
}

std::int32_t ScriptCore::TagExec(Presenter* canvas, QImage* backBuffer, const std::string& line,
                                 const char* sectionName) {
    // The two-character sequences are looked for anywhere in the line; the
    // command text always starts at its third byte. It is the end of the
    // line's own buffer, so it stays terminated for the handlers.
    const std::string_view text = std::string_view(line).substr(std::min<std::size_t>(2, line.size()));
    if (sjis::Contains(line, ";")) return 1;
    if (sjis::Contains(line, "@@")) {
        WndEffect(text.data());
    } else if (sjis::Contains(line, "<<")) {
        ScriptEffect(canvas, backBuffer, text.data());
    } else if (sjis::Contains(line, "--")) {
        SoundEffect(text.data());
    } else if (sjis::Contains(line, "++")) {
        ExtEffect(text.data());
    } else if (sjis::Contains(line, "##")) {
        ExtEffectEx(text.data());
    } else if (sjis::Contains(line, ">>")) {
        if (text.empty() || strcasecmp(text.data(), "nowait") == 0) {
            if (GetNextTag(sectionName ? sectionName : "", NextTag) != -1) TargetList.push_back(NextTag);
            WaitForClick = text.empty();
        } else {
            // Branch k belongs to choice k; a hidden choice's branch is left out.
            if (TargetLineCount < kChoicePositions && Choices.SelectShowList[TargetLineCount] == 1) {
                NextTag = text;
                TargetList.emplace_back(text);
            }
            ++TargetLineCount;
        }
    } else {
        return 0;
    }
    return 1;
}

std::int32_t ScriptCore::CheckMsgList(StringList& list) {
    const auto breaks = std::count(list.begin(), list.end(), std::string("\n"));
    if (static_cast<std::size_t>(breaks) == list.size()) list.clear();
    return static_cast<std::int32_t>(list.size());
}

}  // namespace vr
