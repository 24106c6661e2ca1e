#pragma once
// The player's sound settings as the sound commands read them, and what the
// wave channel was last asked to play. The sound subsystem adds its own
// playback state here.

#include <cstdint>

namespace vr {

struct SoundState {
    std::int32_t WaveKind = 4;   // 0 music, 1 effect, 2 male voice, 3 female voice, 4 nothing
    std::int32_t VoiceMode = 0;  // 0 all, 1 male only, 2 female only, 3 none
    std::int32_t SoundMode = 0;  // 0 all, 1 effects only, 2 music only, 3 none
};

}  // namespace vr
