// WAV and MIDI files from untrusted games, opened through the audio
// output's loader (SDL's dummy driver: nothing is heard).

#include "engine/media/sdl_audio.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The wave channel hands SDL_mixer whatever the file holds, and for data
    // that is not WAV, AIFF or VOC it tries its music decoders. Its own MIDI
    // decoders load a whole soundfont (FluidSynth) or a patch set (TiMidity)
    // for every file that looks like MIDI, about a second each, and render
    // the song: SDL_mixer's business, not this program's, and the MIDI
    // bytes are still read here by the music player's own reader below.
    setenv("SDL_MIXER_DISABLE_FLUIDSYNTH", "1", 0);
    setenv("SDL_MIXER_DISABLE_TIMIDITY", "1", 0);
    fuzzing::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("sound/input", data, size).string();
    static vr::SdlAudio audio;
    audio.PlayWave(file, vr::WaveMode::Once, {});
    audio.StopWave();
    if (audio.OpenMusic(file)) {
        audio.PlayMusic(0, false);
        (void)audio.MusicPosition();
    }
    audio.CloseMusic();
    return 0;
}
