/*
 * Hands out the installed output when there is one, otherwise a ModuleAudio built on the first
 * such call and kept.
 */
#include "engine/media/audio_output.h"

#include "engine/media/media_module_loader.h"
#include "engine/media/module_audio.h"

namespace vr {

namespace {
AudioOutput* installed = nullptr;
}  // namespace

AudioOutput& Audio() {
    if (installed) return *installed;
    static ModuleAudio program(ProgramMediaModule());
    return program;
}

void InstallAudio(AudioOutput* audio) { installed = audio; }

}  // namespace vr
