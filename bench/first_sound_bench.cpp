// The price of loading the sound back ends on first use, in a process that,
// like the player, has not mapped SDL, FluidSynth or FFmpeg before: opening
// the media module (and the libraries it brings), then the first MIDI
// request to its first rendered samples (the device opening and the
// soundfont loading included). The module loads once per process, so each
// run is one iteration: run the program several times for a median.
// The MIDI file is a generated one-voice tune.

#include "engine/media/audio_output.h"
#include "engine/media/media_module_loader.h"
#include "games/demo/sound_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's CPU time: on a machine shared with other work, the figure
// that holds.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_FirstMidiThroughTheModule(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    demo::MidiTrack track;
    track.Note(0, 60, 480);
    const auto midi = std::filesystem::temp_directory_path() / "varnelo-first-sound.mid";
    std::ofstream(midi, std::ios::binary) << track.File(480);
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpu = CpuMs();
        vr::MediaModule module({VARNELO_MEDIA_MODULE});
        const auto audio = module.NewAudio();
        state.counters["load_ms"] = MsSince(start);
        state.counters["load_cpu_ms"] = CpuMs() - cpu;
        if (!audio || !audio->OpenMusic(midi.string())) {
            state.SkipWithError("cannot load the module, the MIDI file or the soundfont");
            return;
        }
        audio->PlayMusic(0, false);
        while (audio->MusicPosition() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(MsSince(start) / 1000);
        state.counters["cpu_ms"] = CpuMs() - cpu;
    }
}
BENCHMARK(BM_FirstMidiThroughTheModule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
