// Image loading costs: a 640 x 480 24-bit picture loaded from PNG and BMP
// files through TVrGraph, against a memcpy of the same 921 600 pixel bytes
// measured in the same run.

#include "bench/memcpy_reference.h"
#include "engine/images/TVrGraph.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kPixelBytes = std::int64_t{kWidth} * kHeight * 3;

// A picture like a game background: smooth gradients with a little noise,
// so that PNG compresses it about as well as real artwork.
QImage Background() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int noise = static_cast<int>(random() % 9) - 4;
            const int r = std::clamp(static_cast<int>(128 + 100 * std::sin(x / 57.0)) + noise, 0, 255);
            const int g = std::clamp(y * 255 / kHeight + noise, 0, 255);
            const int b = std::clamp((x + y) % 256 + noise, 0, 255);
            image.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return image;
}

// The two files, written once into a scratch folder removed at exit.
struct Files {
    fs::path folder;
    std::string png;
    std::string bmp;
    Files() {
        folder = fs::temp_directory_path() / ("varnelo-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        png = (folder / "bg.png").string();
        bmp = (folder / "bg.bmp").string();
        vr::TVrGraph graph;
        const QImage picture = Background();
        if (!graph.PNGSaveFile(png, picture) || !graph.BMPSaveFile(bmp, picture)) std::abort();
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const Files& TheFiles() {
    static Files files;
    return files;
}

void Load(benchmark::State& state, const std::string& file) {
    vr::TVrGraph graph;
    QImage bitmap;
    for (auto _ : state) {
        if (!graph.LoadGraphicData(file, bitmap)) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    state.SetBytesProcessed(state.iterations() * kPixelBytes);
}

void BM_LoadPng640x480(benchmark::State& state) { Load(state, TheFiles().png); }
BENCHMARK(BM_LoadPng640x480)->Unit(benchmark::kMicrosecond);

void BM_LoadBmp640x480(benchmark::State& state) { Load(state, TheFiles().bmp); }
BENCHMARK(BM_LoadBmp640x480)->Unit(benchmark::kMicrosecond);

void BM_MemcpyPixelBytes640x480(benchmark::State& state) { vrbench::MemcpyReference(state, kPixelBytes); }
BENCHMARK(BM_MemcpyPixelBytes640x480)->Unit(benchmark::kMicrosecond);

}  // namespace
