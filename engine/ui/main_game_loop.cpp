// The game-loop tick: one interpreter tick, then every request it left, in
// a fixed order.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "engine/script/core/tick_deadline.h"
#include <QAction>
#include "engine/ui/TFormMain.h"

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
    if (!Script.Busy && Script.Waits.ClickWait && Script.WaitForClick &&
        TickPassed(Clock().Now(), Script.Waits.WaitUntil)) {
        AcknowledgeTimedOutWait();
    }

    // 1-2. The tick and its return code. A command's error ends the tick
    // with an error box; the loop goes on.
    std::int32_t code = 1;
    try {
        code = Script.ScriptLoop(Presenter_.get(), &ScreenBitmap);
    } catch (const std::exception& e) {
        ShowError(e.what());
        return;
    }
    LastTickCode = code;
    switch (code) {
    case 0:
        GameLoop_->SetEnabled(false);
        System.ShowErrorMsg(sjis::FromUtf8(kNoSection).c_str());
        return;
    case 2:
        SetSuspended(true);
        break;
    case 3:
        SetSuspended(false);
        break;
    case 4:
        RestartGame();
        break;
    case 5:
        ExitConfirmed = true;
        close();
        return;
    default:
        break;
    }

    RequestState& r = Script.Requests;
    // 3. Music.
    if (r.MidiRequest == 2 && MusicMayStart()) {
        PlayMidi(r.MidiFile);
    } else if (r.MidiRequest == 1) {
        StopMidi();
    }
    // 4. Music time.
    if (r.MidiTimeRequest) UpdateMidiTime();
    // 5. Movie.
    if (r.AviRequest == 2) {
        PlayMovie(r.AviFile);
    } else if (r.AviRequest == 1) {
        StopMovie();
    }
    // 6. Target marks.
    if (r.TargetRequest == 1 || r.TargetRequest == 2) ShowTargets();
    // 7. Time window: its display comes with the battle displays; the
    // request is served (and cleared) here.
    r.TimeWndRequest = 0;
    // 8. HP gauge.
    switch (r.HPGageRequest) {
    case 1: AddHPGauge(); break;
    case 2: SetHPGauge(); break;
    case 3: HideHPGauge(); break;
    default: break;
    }
    // 9. Repaint.
    if (Script.ScreenDirty) RefreshScreen();
    // 10. Message text.
    const StringList& lines = Script.MessageLines;
    if (Script.WaitForClick && lines.size() > 1) {
        if (!lines[1].empty() && !MsgWindow.FTextShown) ShowMessage();
        if (Skipping) SkipStep();
    }
    // 11. Choices.
    const std::int32_t mode = Script.Choices.SelectMode;
    if (ChoiceIdle && mode != 0) {
        if (mode == 3) {
            ShowChoiceWindow(Script.Choices.SelectList);
        } else {
            ShowPanelChoices(Script.Choices.SelectList);
        }
    }
    // 12. Save and load dialogs.
    if (ChoiceIdle && r.DataDialogRequest == 1) {
        OpenDataDialog(true);
    } else if (ChoiceIdle && r.DataDialogRequest == 2) {
        OpenDataDialog(false);
    }
    // 13. A timed choice whose time is up takes its default.
    if (Script.Choices.SelectMode == 2 && TickPassed(Clock().Now(), Script.Choices.SelectDeadline)) {
        if (Script.CheckSelectTimeout()) {
            ClearChoices();
            if (Script.WaitForClick) Advance();
        }
    }
    // 14. The Load items once a save exists.
    QAction* load = MenuAction("mnuLoad");
    if (load && !load->isEnabled() && Script.Persist.LoadEnabled) SetMenuEnabled("Load", true);
}

}  // namespace vr::ui
