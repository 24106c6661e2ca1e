// Music, movies and the battle displays as the game loop serves them. The
// request fields change here exactly as the game expects; the players and
// pictures themselves belong to the media subsystem, which plugs into
// these members.

#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/ui/TFormMain.h"

namespace vr::ui {

bool TFormMain::MusicMayStart() const {
    // Music plays in the modes that allow it: 0 (everything) and 2 (music
    // only); 1 (effects only) and 3 (nothing) keep it silent.
    const std::int32_t mode = Script.Sound.SoundMode;
    return mode == 0 || mode == 2;
}

void TFormMain::PlayMidi(const std::string& file) {
    StopMidi();
    debuglog::WriteSjis("ロード・MIDI ", file);
    MidiClock = 0;
    Script.Requests.MidiRequest = kMediaPlaying;
}

void TFormMain::StopMidi() {
    debuglog::Write("ストップ・MIDI");
    if (Script.Requests.MidiRequest == kNoRequest) return;
    Script.Requests.MidiRequest = kNoRequest;
}

void TFormMain::UpdateMidiTime() {
    RequestState& r = Script.Requests;
    if (!r.MidiTimeFlag.empty()) {
        // No music is playing: the time runs on in steps of 150 ms.
        MidiClock += 150;
        Script.SetFlagStatus((r.MidiTimeFlag + " = " + std::to_string(MidiClock)).c_str());
    }
    r.MidiTimeRequest = false;
}

bool TFormMain::PlayMovie(const std::string& file) {
    if (Script.Requests.AviRequest == kMediaPlaying) StopMovie();
    debuglog::WriteSjis("ロード・ムービー ", file);
    // A missing file leaves the request pending; it is tried again next tick.
    if (!Paths().IsFile(file)) return false;
    Script.Requests.AviRequest = kMediaPlaying;
    return true;
}

void TFormMain::StopMovie() {
    if (Script.Requests.AviRequest == kNoRequest) return;
    Script.Requests.AviRequest = kNoRequest;
    debuglog::Write("ストップ・ムービー");
}

void TFormMain::ShowTargets() { Script.Requests.TargetRequest = kNoRequest; }

void TFormMain::AddHPGauge() { Script.Requests.HPGageRequest = kNoRequest; }

void TFormMain::SetHPGauge() { Script.Requests.HPGageRequest = kNoRequest; }

void TFormMain::HideHPGauge() { Script.Requests.HPGageRequest = kNoRequest; }

void TFormMain::StopVoice() {}

void TFormMain::StopSound() {}

}  // namespace vr::ui
