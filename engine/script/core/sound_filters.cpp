// The sound family's filters: the player's SoundMode and VoiceMode decide
// which sound commands play at all.

#include "engine/script/core/script_core.h"

namespace vr {

void ScriptCore::SoundEffectCommand(const char* args) {
    if (Sound.SoundMode != kSoundMusicOnly && Sound.SoundMode != kSoundNone) SoundPlay(false, args);
}

void ScriptCore::MusicCommand(const char* args) {
    if (Sound.SoundMode != kSoundEffectsOnly && Sound.SoundMode != kSoundNone) SoundPlay(true, args);
}

void ScriptCore::MaleVoiceCommand(const char* args) {
    Sound.WaveKind = kWaveMaleVoice;
    if (Sound.VoiceMode != kVoiceFemaleOnly && Sound.VoiceMode != kVoiceNone) VoicePlay(args);
}

void ScriptCore::FemaleVoiceCommand(const char* args) {
    Sound.WaveKind = kWaveFemaleVoice;
    if (Sound.VoiceMode != kVoiceMaleOnly && Sound.VoiceMode != kVoiceNone) VoicePlay(args);
}

void ScriptCore::SoundStopCommand(const char*) { SoundStop(); }

}  // namespace vr
