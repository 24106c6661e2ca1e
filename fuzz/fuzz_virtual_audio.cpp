// The headless audio output of vrtool run and the tests reads sound files
// itself: the input is a music file (its MIDI reader) and a wave file.

#include "common/platform/clock.h"
#include "engine/media/virtual_audio.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("bgm/m.mid", data, size);
    vr::ManualTickClock clock;
    vr::InstallClock(&clock);
    {
        vr::VirtualAudio audio;
        if (audio.OpenMusic(file.string())) {
            audio.PlayMusic(0, true);
            clock.Advance(1500);
            (void)audio.MusicPosition();
            (void)audio.MusicPlaying();
            audio.CloseMusic();
        }
        (void)audio.PlayWave(file.string(), vr::WaveMode::Once, nullptr);
    }
    vr::InstallClock(nullptr);
    return 0;
}
