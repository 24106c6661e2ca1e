// Music starting without a hitch, on the real output (SDL's dummy driver,
// which takes samples at a real device's pace, and FluidSynth with the
// default soundfont):
// - BM_MusicStartStall: a fresh output (device closed, soundfont not
//   loaded) asked for a MIDI file the way the game loop asks: the request
//   (OpenMusic, PlayMusic), then a look at the music (MusicPlaying,
//   MusicPosition) every millisecond until the first samples have been
//   rendered. The longest of those calls is the game thread's stall
//   (longest_stall_ms); also the time to the first samples and the
//   process's CPU time from the request to half a second after them
//   (cpu_ms: the soundfont's load and whatever threads it leaves running).
// - BM_FluidSynthAloneToFirstSample: the same steps done directly with
//   FluidSynth on one thread (settings, synthesizer, soundfont, player, the
//   first buffer rendered), CPU time: the work the first figure cannot be
//   below.
// - BM_MidiPlayingCpu: the process's CPU time while the MIDI file plays for
//   VARNELO_BENCH_SECONDS (default 30) and the program otherwise sleeps;
//   bench/music_cpu_pair.sh pairs it with `fluidsynth -F` rendering the
//   same file with the same soundfont.
// The MIDI file is VARNELO_BENCH_MIDI, else a generated tune of about 30 s
// (written to VARNELO_BENCH_MIDI_OUT when that is set, for the pairing).

#include "engine/media/openmp_threads.h"
#include "engine/media/sdl_audio.h"
#include "engine/media/soundfont.h"
#include "games/demo/sound_files.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::size_t Threads() {
    std::error_code ec;
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task", ec);
    return ec ? 0 : static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
}

std::string MidiFile() {
    if (const char* file = std::getenv("VARNELO_BENCH_MIDI")) return file;
    static const std::string generated = [] {
        // 60 notes of a beat each at 120 beats a minute: 30 s.
        demo::MidiTrack track;
        track.Program(0, 0);
        for (int beat = 0; beat < 60; ++beat) track.Note(0, 60 + (beat * 7) % 24, 470, beat == 0 ? 0 : 10);
        const char* out = std::getenv("VARNELO_BENCH_MIDI_OUT");
        const auto path =
            out ? std::filesystem::path(out) : std::filesystem::temp_directory_path() / "varnelo-music-bench.mid";
        std::ofstream(path, std::ios::binary) << track.File(480);
        return path.string();
    }();
    return generated;
}

void BM_MusicStartStall(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string file = MidiFile();
    double longest = 0, first = 0, cpu = 0;
    std::size_t threads = 0;
    for (auto _ : state) {
        vr::SdlAudio audio;  // nothing open yet, as at start-up
        const double cpuStart = CpuMs();
        const auto start = Clock::now();
        double stall = 0;
        auto timed = [&stall](auto&& call) {
            const auto before = Clock::now();
            call();
            stall = std::max(stall, MsSince(before));
        };
        bool opened = false;
        timed([&] { opened = audio.OpenMusic(file); });
        if (!opened) {
            state.SkipWithError("cannot open the MIDI file or the soundfont");
            return;
        }
        timed([&] { audio.PlayMusic(0, false); });
        std::int64_t position = 0;
        while (position == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            timed([&] { benchmark::DoNotOptimize(audio.MusicPlaying()); });
            timed([&] { position = audio.MusicPosition(); });
        }
        const double toFirst = MsSince(start);
        state.SetIterationTime(toFirst / 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cpu += CpuMs() - cpuStart;
        threads = std::max(threads, Threads());
        longest = std::max(longest, stall);
        first += toFirst;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["longest_stall_ms"] = longest;
    state.counters["first_sample_ms"] = first / n;
    state.counters["cpu_ms"] = cpu / n;
    state.counters["threads"] = static_cast<double>(threads);
}
BENCHMARK(BM_MusicStartStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FluidSynthAloneToFirstSample(benchmark::State& state) {
    const std::string soundfont = vr::FindSoundFont("");
    std::ifstream in(MidiFile(), std::ios::binary);
    const std::vector<char> midi((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(2 * kBufferFrames);
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = CpuMs();
        const auto start = Clock::now();
        vr::LimitOpenMpToThisThread();
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", kRate);
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_synth_t* synth = new_fluid_synth(settings);
        const bool loaded = fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_play(player);
        fluid_synth_write_s16(synth, kBufferFrames, out.data(), 0, 2, out.data(), 1, 2);
        state.SetIterationTime(MsSince(start) / 1000);
        cpu += CpuMs() - cpuStart;
        delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        if (!loaded) {
            state.SkipWithError("cannot load the soundfont");
            return;
        }
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FluidSynthAloneToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MidiPlayingCpu(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* env = std::getenv("VARNELO_BENCH_SECONDS");
    const int seconds = env ? std::max(1, std::atoi(env)) : 30;
    vr::SdlAudio audio;
    if (!audio.OpenMusic(MidiFile())) {
        state.SkipWithError("cannot open the MIDI file or the soundfont");
        return;
    }
    audio.PlayMusic(0, false);
    // From the first samples on: the load is BM_MusicStartStall's.
    while (audio.MusicPosition() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) {
        const double cpu = CpuMs();
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double wall = MsSince(start);
        state.counters["cpu_ms"] = CpuMs() - cpu;
        state.counters["cpu_percent_of_one_core"] = 100.0 * (CpuMs() - cpu) / wall;
        state.counters["threads"] = static_cast<double>(Threads());
    }
}
BENCHMARK(BM_MidiPlayingCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
