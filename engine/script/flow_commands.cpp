// Commands that steer the interpreter itself: jumps, script changes, waits,
// the dialog requests and the return codes.

#include "common/platform/clock.h"
#include "common/system/debug_log.h"
#include "engine/script/TVrScript.h"
#include "engine/script/integer_literal.h"
#include "engine/script/tick_deadline.h"

namespace vr {

namespace {
constexpr std::int32_t kDefaultWaitTenths = 5;
}

void TVrScript::JumpTagName(const char* args) {
    System.DivideArgs(kArgDelims, args, Args, 1);
    if (Args.empty()) return;
    // The target may lie before the current section: search the whole index.
    SectionIndex = 0;
    PrevSectionIndex = 0;
    CurrentLine = SectionEndLine;
    NextTag = Args[0];
    debuglog::WriteSjis("ジャンプ！！ ", NextTag);
}

void TVrScript::JumpTag(const std::string& name) {
    if (!name.empty()) JumpTagName(name.c_str());
}

void TVrScript::ChangeSection(const char* args) {
    System.DivideArgs(kArgDelims, args, Args, 1);
    if (Args.empty()) return;
    const std::string file = Args[0];
    // A missing script leaves an empty one; the next lookup reports it.
    LoadScriptFile(file);
    InitScriptSystem(false);
    CurrentLine = SectionEndLine;
    debuglog::WriteSjis("シナリオ・チェンジ 初期参照タグ：", NextTag);
}

void TVrScript::GetWaitTime(const char* args) {
    Waits.TimedWait = false;
    Waits.ClickWait = false;
    Waits.WaitJumpTag.clear();
    System.DivideArgs(kArgDelims, args, Args, 1);

    std::int32_t tenths = kDefaultWaitTenths;
    if (Args.size() == 1) {
        TryStrToInt(Args[0], tenths);
        Waits.TimedWait = true;
    } else if (Args.size() == 2 || Args.size() == 3) {
        std::int32_t mode = 0;
        TryStrToInt(Args[0], mode);
        TryStrToInt(Args[1], tenths);
        if (Args.size() == 3) Waits.WaitJumpTag = Args[2];
        if (mode != 0) {
            Waits.ClickWait = true;
            WaitForClick = true;
        } else {
            Waits.TimedWait = true;
        }
    } else {
        Waits.TimedWait = true;
    }
    Waits.WaitUntil = DeadlineAfter(Clock().Now(), std::int64_t{tenths} * 100);
}

void TVrScript::CloseCondition(const char*) { Conditions.IfBlockActive = 0; }

namespace {

// The whole argument text, not a token, names the section to continue at
// after the dialog.
void StoreAfterDialogTag(PersistState& persist, const char* args) {
    SetText(persist.SavePoint.AfterDialogTag, args ? args : "");
}

}  // namespace

void TVrScript::RequestSaveDialog(const char* args) {
    Requests.DataDialogRequest = 1;
    StoreAfterDialogTag(Persist, args);
}

void TVrScript::RequestLoadDialog(const char* args) {
    Requests.DataDialogRequest = 2;
    StoreAfterDialogTag(Persist, args);
}

void TVrScript::SetInactive(const char* args) { ReturnCode = (args && args[0] == '1') ? 2 : 3; }

void TVrScript::EndGame(const char*) { ReturnCode = 4; }

void TVrScript::ExitProgram(const char*) { ReturnCode = 5; }

void TVrScript::StopAnimation(const char*) { AnimActive = false; }

void TVrScript::StopScroll(const char*) { ScrollActive = false; }

void TVrScript::SetBattleMode(const char*) {}

}  // namespace vr
