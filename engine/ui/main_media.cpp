// Music as the game loop serves it (movies are in main_movie.cpp, the
// battle displays in main_battle.cpp). Music plays through the audio seam.

#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/media/audio_output.h"
#include "engine/ui/TFormMain.h"

#include <QCoreApplication>

#include <algorithm>

namespace vr::ui {

namespace {
// What one "getmiditime" adds to the music time while no music plays.
constexpr std::int32_t kMidiClockStep = 150;
}  // namespace

bool TFormMain::MusicMayStart() const {
    // Music plays in the modes that allow it: 0 (everything) and 2 (music
    // only); 1 (effects only) and 3 (nothing) keep it silent.
    const std::int32_t mode = Script.Sound.SoundMode;
    return mode == kSoundAll || mode == kSoundMusicOnly;
}

void TFormMain::PlayMidi(const std::string& file) {
    AudioOutput& audio = Audio();
    if (audio.MusicPlaying()) StopMidi();
    audio.CloseMusic();
    debuglog::WriteSjis("ロード・MIDI ", file);
    MidiClock = 0;
    Script.Requests.MidiRequest = kMediaPlaying;
    // A file that cannot be played is silent; the request still counts as
    // playing, so the music time runs on in steps as without music.
    const auto real = Paths().Resolve(file);
    if (!real || !audio.OpenMusic(real->string())) return;
    audio.PlayMusic(MidiStartPos >= 0 ? MidiStartPos : 0, Script.Requests.MidiLoop);
    if (Script.Observer) Script.Observer->MusicStarted(real->string(), Script.Requests.MidiLoop);
}

void TFormMain::StopMidi() {
    debuglog::Write("ストップ・MIDI");
    AudioOutput& audio = Audio();
    // Music goes on playing when a script change has reset the request, so
    // open music is stopped whatever the request says.
    if (Script.Requests.MidiRequest == kNoRequest && !audio.MusicOpen()) return;
    Script.Requests.MidiRequest = kNoRequest;
    if (audio.MusicPlaying() && Script.Observer) Script.Observer->MusicStopped();
    audio.CloseMusic();
}

void TFormMain::UpdateMidiTime() {
    RequestState& r = Script.Requests;
    AudioOutput& audio = Audio();
    if (!r.MidiTimeFlag.empty()) {
        std::int64_t time = 0;
        if (audio.MusicOpen()) {
            // Music that has played to its end reports its length: it is
            // stopped then, and the time runs on from there.
            const std::int64_t length = audio.MusicLength();
            time = std::min(audio.MusicPosition(), length);
            if (time >= length) {
                StopMidi();
                MidiClock = static_cast<std::int32_t>(time);
            }
        } else {
            MidiClock += kMidiClockStep;
            time = MidiClock;
        }
        Script.SetFlagStatus((r.MidiTimeFlag + " = " + std::to_string(time)).c_str());
    }
    r.MidiTimeRequest = false;
}

void TFormMain::WhileWaveWaits() {
    // The game loop stays off meanwhile: no tick, no request served.
    const bool loopOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    gameLoop_->SetEnabled(loopOn);
}

void TFormMain::StopVoice() { Script.VoiceStop(); }

void TFormMain::StopSound() { Script.SoundStop(); }

}  // namespace vr::ui
