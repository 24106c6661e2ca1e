#pragma once
// The player's sound settings as the sound commands read them, and what the
// wave channel was last asked to play. The sound subsystem adds its own
// playback state here.

#include <cstdint>
#include <string>

namespace vr {

// WaveKind: what the wave channel was last asked to play.
inline constexpr std::int32_t kWaveMusic = 0;
inline constexpr std::int32_t kWaveEffect = 1;
inline constexpr std::int32_t kWaveMaleVoice = 2;
inline constexpr std::int32_t kWaveFemaleVoice = 3;
inline constexpr std::int32_t kWaveNone = 4;

// VoiceMode: which voices play (stored in the registry as these numbers).
inline constexpr std::int32_t kVoiceAll = 0;
inline constexpr std::int32_t kVoiceMaleOnly = 1;
inline constexpr std::int32_t kVoiceFemaleOnly = 2;
inline constexpr std::int32_t kVoiceNone = 3;

// SoundMode: which of effects and music play (stored in the registry too).
inline constexpr std::int32_t kSoundAll = 0;
inline constexpr std::int32_t kSoundEffectsOnly = 1;
inline constexpr std::int32_t kSoundMusicOnly = 2;
inline constexpr std::int32_t kSoundNone = 3;

struct SoundState {
    std::int32_t WaveKind = kWaveNone;
    std::int32_t VoiceMode = kVoiceAll;
    std::int32_t SoundMode = kSoundAll;
    // The real file of the voice playing now (WaveKind a voice kind); empty
    // once it was stopped. The backlog keeps it to play the line again.
    std::string VoiceFile;
};

}  // namespace vr
