// Movie costs on the real player (FFmpegMovie: the decoder thread, sound
// through SdlAudio on SDL's dummy driver, which takes samples at a real
// device's pace), with each picture drawn onto a 640 x 480 canvas as the
// main window does:
// - CPU time of the process while a 30 s, 640 x 480, 30 frames a second
//   MPEG-4 Part 2 movie with PCM sound plays, with the pictures shown late
//   by more than a frame and those skipped;
// - start latency: from the play request (open) to the first picture on
//   the canvas.
// The movie is VARNELO_BENCH_MOVIE, else one encoded here by the demo's
// writer (a moving pattern, so that every picture costs the decoder).

#include "engine/images/surface.h"
#include "engine/media/ffmpeg_movie.h"
#include "engine/media/sdl_audio.h"
#include "games/demo/movie_files.h"

#include <QPainter>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How often the main window asks for a picture.
constexpr auto kPump = std::chrono::milliseconds(4);

std::string MovieFile(int seconds) {
    if (const char* file = std::getenv("VARNELO_BENCH_MOVIE")) return file;
    const auto path = std::filesystem::temp_directory_path() / ("varnelo-bench-" + std::to_string(seconds) + "s.avi");
    if (!std::filesystem::exists(path)) {
        demo::MovieRecipe recipe;
        recipe.codec = demo::MovieCodec::Mpeg4;
        recipe.width = 640;
        recipe.height = 480;
        recipe.fps = 30;
        recipe.frames = 30 * seconds;
        recipe.soundRate = 44100;
        recipe.framesPerColour = 30;
        recipe.movingBar = true;
        recipe.textured = true;
        std::string error;
        if (!demo::WriteMovie(path.string(), recipe, error)) {
            std::fprintf(stderr, "movie_bench: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return path.string();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What the main window does with a picture: onto the canvas, at its place.
void Show(QImage& canvas, const QImage& picture) {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
}

void BM_MoviePlayback30s(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string file = MovieFile(30);
    vr::SdlAudio audio;
    vr::InstallAudio(&audio);
    QImage canvas(640, 480, vr::kSurfaceFormat);
    for (auto _ : state) {
        vr::FfmpegMovie movie;
        std::string reason;
        if (!movie.Open(file, reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
        movie.SetPictureSize(640, 480);
        const double cpu0 = CpuSeconds();
        const auto wall0 = Clock::now();
        movie.Start();
        std::int64_t shown = 0;
        QImage picture;
        for (;;) {
            const vr::MovieEvent event = movie.Poll(picture);
            if (event == vr::MovieEvent::Ended) break;
            if (event == vr::MovieEvent::Picture) {
                Show(canvas, picture);
                ++shown;
            }
            std::this_thread::sleep_for(kPump);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        const double cpu = CpuSeconds() - cpu0;
        state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
        state.counters["wall_s"] = wall;
        state.counters["shown"] = static_cast<double>(shown);
        state.counters["late"] = static_cast<double>(movie.LatePictures());
        state.counters["skipped"] = static_cast<double>(movie.DroppedPictures());
        movie.Close();
    }
    vr::InstallAudio(nullptr);
}
BENCHMARK(BM_MoviePlayback30s)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MovieStartLatency(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string file = MovieFile(30);
    vr::SdlAudio audio;
    vr::InstallAudio(&audio);
    QImage canvas(640, 480, vr::kSurfaceFormat);
    vr::FfmpegMovie movie;
    for (auto _ : state) {
        std::string reason;
        if (!movie.Open(file, reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
        movie.SetPictureSize(640, 480);
        movie.Start();
        QImage picture;
        while (movie.Poll(picture) != vr::MovieEvent::Picture) std::this_thread::sleep_for(kPump);
        Show(canvas, picture);
        state.PauseTiming();
        movie.Close();
        state.ResumeTiming();
    }
    vr::InstallAudio(nullptr);
}
BENCHMARK(BM_MovieStartLatency)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
