// Commands that steer the interpreter itself: jumps, script changes, waits
// and the return codes.

#include "common/platform/clock.h"
#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/tick_deadline.h"

namespace vr {

namespace {
// Steers play by leaving state in ScriptCore members instead of running anything itself.
// JumpTagName and ChangeSection move CurrentLine to the section's end, so its remaining lines are
// skipped, while GetWaitTime fills in Waits and the ending commands set ReturnCode.
constexpr std::int32_t kDefaultWaitTenths = 5;
}

void ScriptCore::JumpTagName(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    // The target may lie before the current section: search the whole index.
    SectionIndex = 0;
    PrevSectionIndex = 0;
    CurrentLine = SectionEndLine;
    NextTag = tokens[0];
    debuglog::WriteSjis("ジャンプ！！ ", NextTag);
}

void ScriptCore::JumpTag(const std::string& name) {
    if (!name.empty()) JumpTagName(name.c_str());
}

void ScriptCore::ChangeSection(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    const std::string file = tokens[0];
    // A missing script leaves an empty one; the next lookup reports it.
    const std::filesystem::path from = ScriptFile;
    const std::int32_t line = CurrentLine + 1;
    if (!LoadScriptFile(file) && !RefusedAsOutside(GameConfig.ScriptPath + "\\" + file)) {
        const bool bare = ExtensionOf(file).empty();
        WarnAt(from, line,
               "script \"" + ShownPath(GameConfig.ScriptPath + "\\" + file) + "\" not found" +
                   (bare ? " (tried .GCS, .BIN, .TXT)" : ""));
    }
    // Runs even after a failed load. NextTag is not assigned here, unlike in JumpTagName.
    InitScriptSystem(false);
    CurrentLine = SectionEndLine;
    debuglog::WriteSjis("シナリオ・チェンジ 初期参照タグ：", NextTag);
}

void ScriptCore::GetWaitTime(const char* args) {
    Waits.TimedWait = false;
    Waits.ClickWait = false;
    Waits.WaitJumpTag.clear();
    const StringList tokens = CutArgs(args, 1);

    std::int32_t tenths = kDefaultWaitTenths;
    if (tokens.size() == 1) {
        TryStrToInt(tokens[0], tenths);
        Waits.TimedWait = true;
    } else if (tokens.size() == 2 || tokens.size() == 3) {
        std::int32_t mode = 0;
        TryStrToInt(tokens[0], mode);
        TryStrToInt(tokens[1], tenths);
        // Stored before the mode is looked at, so a timed wait keeps its section name too.
        if (tokens.size() == 3) Waits.WaitJumpTag = tokens[2];
        if (mode != 0) {
            Waits.ClickWait = true;
            WaitForClick = true;
        } else {
            Waits.TimedWait = true;
        }
    } else {
        // Reached with no arguments or with more than three; the default of 5 tenths gives 500 ms.
        Waits.TimedWait = true;
    }
    // Set for click waits as well. The product is 64-bit because 30000000 tenths would already
    // overflow 32 bits.
    Waits.WaitUntil = DeadlineAfter(Clock().Now(), std::int64_t{tenths} * 100);
}

void ScriptCore::CloseCondition(const char*) { Conditions.IfBlockActive = 0; }

// Only the first character counts; null or empty text resumes.
void ScriptCore::SetInactive(const char* args) { ReturnCode = (args && args[0] == '1') ? kTickSuspend : kTickResume; }

void ScriptCore::EndGame(const char*) { ReturnCode = kTickEndGame; }

void ScriptCore::ExitProgram(const char*) { ReturnCode = kTickQuit; }

void ScriptCore::StopAnimation(const char*) { AnimActive = false; }

void ScriptCore::StopScroll(const char*) { ScrollActive = false; }

// The empty body keeps "bmode" a known command, so the dispatcher neither warns about it nor logs
// it.
void ScriptCore::SetBattleMode(const char*) {}

}  // namespace vr
