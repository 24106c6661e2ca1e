// Sound costs on the real output (SDL's dummy driver, which takes samples at
// the device's real pace, and FluidSynth with the default soundfont):
// - the first MIDI request to its first rendered samples, the device
//   opening and the soundfont loading included;
// - CPU time while a MIDI file plays for 10 s and the program otherwise
//   waits, as a game waiting for a click does;
// - what a game without sound pays at start-up.
// The MIDI file is VARNELO_BENCH_MIDI, else a generated 10 s tune.

#include "engine/media/sdl_audio.h"
#include "games/demo/sound_files.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string MidiFile() {
    if (const char* file = std::getenv("VARNELO_BENCH_MIDI")) return file;
    static const std::string generated = [] {
        demo::MidiTrack track;
        track.Program(0, 0);
        for (int i = 0; i < 20; ++i) track.Note(0, 60 + (i * 5) % 24, 460, 20);
        const auto path = std::filesystem::temp_directory_path() / "varnelo-bench.mid";
        std::ofstream(path, std::ios::binary) << track.File(480);
        return path.string();
    }();
    return generated;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_FirstMidiLatency(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string file = MidiFile();
    double openMs = 0;
    for (auto _ : state) {
        vr::SdlAudio audio;  // nothing open yet, as at start-up
        const auto start = Clock::now();
        if (!audio.OpenMusic(file)) {
            state.SkipWithError("cannot open the MIDI file or the soundfont");
            return;
        }
        openMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        audio.PlayMusic(0, false);
        while (audio.MusicPosition() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Of which opening the device and loading the soundfont and the file.
    state.counters["open_ms"] = openMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstMidiLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MidiPlaybackCpu10s(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    vr::SdlAudio audio;
    if (!audio.OpenMusic(MidiFile())) {
        state.SkipWithError("cannot open the MIDI file or the soundfont");
        return;
    }
    for (auto _ : state) {
        audio.PlayMusic(0, true);
        const double cpu = CpuSeconds();
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent_of_one_core"] = 100.0 * (CpuSeconds() - cpu) / wall;
    }
}
BENCHMARK(BM_MidiPlaybackCpu10s)->Iterations(1)->Unit(benchmark::kSecond);

void BM_AudioAtStartUpWithoutMusic(benchmark::State& state) {
    for (auto _ : state) {
        vr::SdlAudio audio;
        audio.NameSoundFont("");
        benchmark::DoNotOptimize(audio.SampleRate());
    }
}
BENCHMARK(BM_AudioAtStartUpWithoutMusic);

}  // namespace
