// Minimising and restoring the main window: the game loop and skip mode
// pause, music stops and later resumes from where it stopped, and a movie
// pauses and resumes.

#include "engine/media/audio_output.h"
#include "engine/media/movie_player.h"
#include "engine/ui/TFormMain.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

namespace vr::ui {

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized) {
        aeMainMinimize();
    } else if (!isMinimized() && wasMinimized) {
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
