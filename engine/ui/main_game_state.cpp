// Skip mode, suspending, resetting and restarting the game, and the exit
// question.

#include "engine/ui/TFormMain.h"
#include "engine/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace vr::ui {

// Switching on saves the voice and sound modes before silencing them, and switching off puts them
// back. A second call with on would save the silenced modes as the ones to restore.
void TFormMain::SetSkipMode(bool on) {
    Skipping = on;
    Script.Render.SkipMode = on;
    SoundState& s = Script.Sound;
    if (on) {
        StopVoice();
        SavedVoiceMode = s.VoiceMode;
        s.VoiceMode = kVoiceNone;
        StopSound();
        SavedSoundMode = s.SoundMode;
        s.SoundMode = kSoundNone;
    } else {
        s.VoiceMode = SavedVoiceMode;
        s.SoundMode = SavedSoundMode;
        SkipTicks = 0;
    }
    SetMenuEnabled("SkipStop", on);
    SetMenuEnabled("SkipStart", !on);
}

// ShowPendingMessage calls this once a tick while a message waits for a click, so calls one to
// five only count and the sixth advances.
void TFormMain::SkipStep() {
    ++SkipTicks;
    // A message stays six ticks in skip mode.
    if (SkipTicks > 5) {
        Advance();
        SkipTicks = 0;
    }
}

void TFormMain::ResetGame(bool full) {
    // Only while skipping, since switching off writes the saved modes over the current ones.
    if (Skipping) SetSkipMode(false);
    // The loop is left stopped; after a load ResumeFrom starts it again itself.
    gameLoop_->SetEnabled(false);
    MsgWindow.ResetMsgState();
    if (MsgWindow.isVisible()) {
        MsgWindow.HideMsgText();
        MsgWindow.Close();
    }
    Script.Clear(&ScreenBitmap);
    // The cleared screen alone: the message of the game being reset is not
    // put up again over it.
    PresentBackBuffer();
    StopMidi();
    StopVoice();
    StopSound();
    StopMovie();
    HideTimeWindow();
    HideHPGauge();
    Script.InitScriptSystem(full);
}

void TFormMain::RestartGame() {
    InputEnabled = false;
    ResetGame(true);
    PlaceMsgWindow(false);
    RefreshScreen();
}

void TFormMain::SetSuspended(bool suspend) {
    if (suspend) {
        gameLoop_->SetEnabled(false);
        Script.Sound.VoiceMode = kVoiceAll;
        Script.Sound.SoundMode = kSoundAll;
        Skipping = false;
        MsgWindow.ResetMsgState();
        // Hidden but not closed, unlike in ResetGame.
        if (MsgWindow.isVisible()) MsgWindow.HideMsgText();
    } else if (!gameLoop_->Enabled()) {
        gameLoop_->SetEnabled(true);
    }
}

void TFormMain::PlaceMsgWindow(bool centre) {
    if (!WindowsCanBePlaced()) return;
    if (centre) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            // Half the spare space goes on each side: a frame 640 wide in an area 1920 wide starts
            // 640 in.
            move(area.x() + (area.width() - frameGeometry().width()) / 2,
                 area.y() + (area.height() - frameGeometry().height()) / 2);
        }
    }
    // The message window's bottom-left corner on the main window's.
    const QRect frame = frameGeometry();
    // Top plus height, because QRect::bottom() is one less. With top 100, height 540 and a message
    // window 150 high, y is 490 and both end at 640.
    MsgWindow.move(frame.left(), frame.top() + frame.height() - MsgWindow.height());
}

bool TFormMain::ConfirmExit() {
    const bool wasOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    if (System.ShowConfirmMsgByRsrc(2)) return true;
    // After "no" a game that was already stopped stays stopped; after "yes" the loop stays off.
    gameLoop_->SetEnabled(wasOn);
    return false;
}

}  // namespace vr::ui
