// The sound family's filters: the player's SoundMode and VoiceMode decide
// which sound commands play at all.

#include "engine/script/TVrScript.h"

namespace vr {

void TVrScript::SoundEffectCommand(const char* args) {
    if (Sound.SoundMode != 2 && Sound.SoundMode != 3) SoundPlay(false, args);
}

void TVrScript::MusicCommand(const char* args) {
    if (Sound.SoundMode != 1 && Sound.SoundMode != 3) SoundPlay(true, args);
}

void TVrScript::MaleVoiceCommand(const char* args) {
    Sound.WaveKind = 2;
    if (Sound.VoiceMode != 2 && Sound.VoiceMode != 3) VoicePlay(args);
}

void TVrScript::FemaleVoiceCommand(const char* args) {
    Sound.WaveKind = 3;
    if (Sound.VoiceMode != 1 && Sound.VoiceMode != 3) VoicePlay(args);
}

void TVrScript::SoundStopCommand(const char*) { SoundStop(); }

}  // namespace vr
