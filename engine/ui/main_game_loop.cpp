// The game-loop tick: one interpreter tick, then every request it left, in
// a fixed order: a save point passed (its picture, the autosave), return code, music, movie, battle displays, repaint,
// message, choices, save/load dialog, a timed choice's time-out, the Load
// menu items.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "engine/script/core/tick_deadline.h"
#include "engine/ui/TFormMain.h"

#include <QAction>

#include <exception>

namespace vr::ui {

namespace {
constexpr const char* kNoSection = "該当するスクリプト・タグがありません。\n実行を中止します。";
}  // namespace

void TFormMain::ShowError(const std::string& utf8) { System.ShowErrorMsg(sjis::FromUtf8(utf8).c_str()); }

void TFormMain::AcknowledgeTimedOutWait() {
    // A click-or-timeout wait that runs out ends as the player's click would:
    // the shown text is acknowledged, so the next message is shown.
    StopVoice();
    MsgWindow.ResetMsgState();
    MsgWindow.HideMsgText();
}

void TFormMain::GameLoopTimer() {
    MsgWindow.BlinkPrompt();
    TimeWindow.Step();
    // On virtual time the movie's pictures and end come with the ticks.
    PumpMovie();
    EndTimedOutClickWait();
    std::int32_t code = kTickNormal;
    if (!RunTick(code)) return;
    FollowSavePoint();
    ServeAutosaveFailure();
    if (!ServeReturnCode(code)) return;
    FollowClickPoints();
    ServeMusicRequests();
    ServeMovieRequest();
    ServeBattleRequests();
    if (Script.ScreenDirty) RefreshScreen();
    ShowPendingMessage();
    StepTextComforts();
    OfferPendingChoices();
    OpenRequestedDataDialog();
    TakeTimedOutChoice();
    EnableLoadOnceSaved();
}

void TFormMain::EndTimedOutClickWait() {
    if (!Script.Busy && Script.Waits.ClickWait && Script.WaitForClick &&
        TickPassed(Clock().Now(), Script.Waits.WaitUntil)) {
        AcknowledgeTimedOutWait();
    }
}

bool TFormMain::RunTick(std::int32_t& code) {
    // A command's error ends the tick with an error box; the loop goes on.
    try {
        code = Script.ScriptLoop(presenter_.get(), &ScreenBitmap);
    } catch (const std::exception& e) {
        ShowError(e.what());
        return false;
    }
    LastTickCode = code;
    return true;
}

bool TFormMain::ServeReturnCode(std::int32_t code) {
    switch (code) {
        case kTickNoSection:
            gameLoop_->SetEnabled(false);
            System.ShowErrorMsg(sjis::FromUtf8(kNoSection).c_str());
            return false;
        case kTickSuspend: SetSuspended(true); break;
        case kTickResume: SetSuspended(false); break;
        case kTickEndGame: RestartGame(); break;
        case kTickQuit:
            ExitConfirmed = true;
            close();
            return false;
        default: break;
    }
    return true;
}

void TFormMain::ServeMusicRequests() {
    RequestState& r = Script.Requests;
    if (r.MidiRequest == kMediaPlay && MusicMayStart()) {
        PlayMidi(r.MidiFile);
    } else if (r.MidiRequest == kMediaStop) {
        StopMidi();
    }
    if (r.MidiTimeRequest) UpdateMidiTime();
}

void TFormMain::ServeMovieRequest() {
    RequestState& r = Script.Requests;
    if (r.AviRequest == kMediaPlay) {
        PlayMovie(r.AviFile);
    } else if (r.AviRequest == kMediaStop) {
        StopMovie();
    }
}

void TFormMain::ServeBattleRequests() {
    RequestState& r = Script.Requests;
    if (r.TargetRequest == kTargetNewList || r.TargetRequest == kTargetAdd) ShowTargets();
    ServeTimeWindowRequest();
    switch (r.HPGageRequest) {
        case kHPGageRaise: AddHPGauge(); break;
        case kHPGageSet: SetHPGauge(); break;
        case kHPGageClear: HideHPGauge(); break;
        default: break;
    }
}

void TFormMain::ShowPendingMessage() {
    const StringList& lines = Script.MessageLines;
    if (Script.WaitForClick && lines.size() > 1) {
        if (!lines[1].empty() && !MsgWindow.FTextShown) ShowMessage();
        if (Skipping) SkipStep();
    }
}

void TFormMain::OfferPendingChoices() {
    const std::int32_t mode = Script.Choices.SelectMode;
    if (!ChoiceIdle || mode == kSelectNone) return;
    if (mode == kSelectWindow) {
        ShowChoiceWindow(Script.Choices.SelectList);
    } else {
        ShowPanelChoices(Script.Choices.SelectList);
    }
}

void TFormMain::OpenRequestedDataDialog() {
    const std::int32_t request = Script.Requests.DataDialogRequest;
    if (ChoiceIdle && request == kDataDialogSave) {
        OpenDataDialog(true);
    } else if (ChoiceIdle && request == kDataDialogLoad) {
        OpenDataDialog(false);
    }
}

void TFormMain::TakeTimedOutChoice() {
    if (Script.Choices.SelectMode != kSelectTimed || !TickPassed(Clock().Now(), Script.Choices.SelectDeadline)) return;
    if (Script.CheckSelectTimeout()) {
        ClearChoices();
        if (Script.WaitForClick) Advance();
    }
}

void TFormMain::EnableLoadOnceSaved() {
    // Every tick, also while a message only waits for a click: the flag
    // first, the menu's actions searched only when there is something to do.
    if (!Script.Persist.LoadEnabled) return;
    QAction* load = MenuAction("mnuLoad");
    if (load && !load->isEnabled()) SetMenuEnabled("Load", true);
}

}  // namespace vr::ui
