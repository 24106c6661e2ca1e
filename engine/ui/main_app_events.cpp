// Minimising and restoring the main window: the game loop and skip mode
// pause, music stops and later resumes from where it stopped, and a movie
// pauses and resumes.

#include "engine/media/audio_output.h"
#include "engine/media/movie_player.h"
#include "engine/ui/TFormMain.h"

#include <QEvent>

namespace vr::ui {

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Against the state this window last saw, not the event's old state: a
    // Wayland compositor tells no client that it is minimised, and Qt's
    // wayland platform reports a window it was asked to minimise back as
    // shown at once, with an old state that never was minimised. The game
    // must not then wait for a restore that never comes.
    if (isMinimized() && !minimised_) {
        minimised_ = true;
        aeMainMinimize();
    } else if (!isMinimized() && minimised_) {
        minimised_ = false;
        aeMainRestore();
    }
}

void TFormMain::aeMainMinimize() {
    TimerWasOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    SkippingSaved = Skipping;
    Skipping = false;
    MidiStartPos = -1;
    AudioOutput& audio = Audio();
    if (audio.MusicPlaying()) {
        MidiStartPos = static_cast<std::int32_t>(audio.MusicPosition());
        StopMidi();
    }
    if (Movie().State() == MovieState::Playing) Movie().Pause();
}

void TFormMain::aeMainRestore() {
    if (MidiStartPos >= 0) PlayMidi(Script.Requests.MidiFile);
    if (Movie().State() == MovieState::Paused) Movie().Resume();
    gameLoop_->SetEnabled(TimerWasOn);
    Skipping = SkippingSaved;
    MidiStartPos = -1;
}

}  // namespace vr::ui
