#include "engine/media/audio_output.h"

#include "engine/media/sdl_audio.h"

namespace vr {

namespace {
AudioOutput* installed = nullptr;
}  // namespace

AudioOutput& Audio() {
    if (installed) return *installed;
    static SdlAudio sdl;
    return sdl;
}

void InstallAudio(AudioOutput* audio) { installed = audio; }

}  // namespace vr
