// Per-frame costs of the compositor and the transitions at 640 x 480,
// against a memcpy of one 640 x 480 x 4 frame (the surfaces' own bytes;
// the x 3 one is kept for older figures) measured in the same run: one
// blend frame, one fade-out frame, one dissolve round (each including what
// reaches the canvas), and Sprite.Draw of 16 visible 320 x 480 sprites.
// Everything runs on the calling thread; the figure to compare is CPU time.

#include "bench/memcpy_reference.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/presenter.h"
#include "engine/render/transition_frames.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 3;
// The working surfaces' own bytes: 4 a pixel (RGB32), the yardstick of the
// frame goals.
constexpr std::int64_t kSurfaceBytes = std::int64_t{kWidth} * kHeight * 4;

// Shows nothing, at once: what is measured is the engine's own work.
class NullPresenter final : public vr::Presenter {
public:
    NullPresenter() { Pacing().SetInterval(0); }

protected:
    void Present(const QImage& frame) override { benchmark::DoNotOptimize(frame.constBits()); }
};

// A picture with smooth gradients and a little noise, like game artwork.
QImage Picture(unsigned seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int noise = static_cast<int>(random() % 9);
            row[x] = qRgb((x + seed * 40 + noise) % 256, (y + noise) % 256, (x + y) / 5 % 256);
        }
    }
    return image;
}

// A 320 x 480 character: an opaque ellipse on the magenta key, as figures
// are drawn on a plain background colour.
QImage Character(unsigned seed) {
    QImage image = vr::NewSurface(320, 480, 0xFFFF00FFu);
    std::mt19937 random(seed);
    for (int y = 0; y < 480; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = (y - 240) / 240.0;
        const double half = 150 * std::sqrt(std::max(0.0, 1 - dy * dy));
        for (int x = static_cast<int>(160 - half); x < static_cast<int>(160 + half); ++x)
            row[x] = qRgb(200 + random() % 50, 120 + y % 100, 90);
    }
    return image;
}

// CPU time is the figure: a frame is made on one thread, and what it costs
// is what it takes from a laptop's battery.
void PerFrame(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }

void BM_MemcpyFrame640x480x3(benchmark::State& state) { vrbench::MemcpyReference(state, kFrameBytes); }
BENCHMARK(BM_MemcpyFrame640x480x3)->Apply(PerFrame);

void BM_MemcpyFrame640x480x4(benchmark::State& state) { vrbench::MemcpyReference(state, kSurfaceBytes); }
BENCHMARK(BM_MemcpyFrame640x480x4)->Apply(PerFrame);

void BM_BlendFrame(benchmark::State& state) {
    NullPresenter screen;
    const QImage orig = Picture(1);
    const QImage next = Picture(2);
    QImage current = orig.copy();
    const vr::Rect rect{0, 0, kWidth, kHeight};
    vr::fx::PresentStretchedUnlessASideFits(&screen, rect, current);  // the first frame, drawn whole
    int t = 1;
    for (auto _ : state) {
        // A frame between the first and the last, as Blend makes it:
        // computed straight onto the canvas, then shown.
        vr::fx::BlendFrame(screen.Canvas(), orig, next, kWidth, kHeight, t, 10);
        screen.Flush();
        t = t % 9 + 1;
    }
}
BENCHMARK(BM_BlendFrame)->Apply(PerFrame);

void BM_FadeoutFrame(benchmark::State& state) {
    NullPresenter screen;
    const QImage picture = Picture(3);
    // A frame after the first, as FadeoutScreen makes it: the canvas, which
    // holds the frame before, darkened by one step in place. The bytes'
    // values do not change the work, so the canvas may reach black.
    vr::fx::FadeFrame(screen.Canvas(), picture, 3);
    screen.Flush();
    for (auto _ : state) {
        vr::fx::FadeFurther(screen.Canvas(), kWidth, kHeight, 3);
        screen.Flush();
    }
}
BENCHMARK(BM_FadeoutFrame)->Apply(PerFrame);

// The first frame of a fade-out: the picture darkened onto the canvas.
void BM_FadeoutFirstFrame(benchmark::State& state) {
    NullPresenter screen;
    const QImage picture = Picture(3);
    int amount = 3;
    for (auto _ : state) {
        vr::fx::FadeFrame(screen.Canvas(), picture, amount);
        screen.Flush();
        amount = amount % 252 + 3;
    }
}
BENCHMARK(BM_FadeoutFirstFrame)->Apply(PerFrame);

void BM_DissolveRound(benchmark::State& state) {
    NullPresenter screen;
    QImage current = Picture(4);
    const QImage next = Picture(5);
    const vr::Rect rect{0, 0, kWidth, kHeight};
    constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;
    constexpr std::size_t kChunk = kPixels / 10;  // the rounds of "draw 2"
    const std::vector<std::uint32_t> order = vr::fx::DissolveOrder(kPixels, kChunk, 6);
    vr::fx::PresentStretchedWhenSmaller(&screen, rect, current);  // the first round, drawn whole
    std::size_t round = 0;
    for (auto _ : state) {
        // A round after the first, as Dissolve makes it: its pixels copied
        // onto the canvas, which holds the picture, then shown.
        vr::fx::DissolveOnto(screen.Canvas(), next, order.data() + round * kChunk, kChunk, kWidth);
        screen.Flush();
        round = (round + 1) % 10;
    }
}
BENCHMARK(BM_DissolveRound)->Apply(PerFrame);

// Once per dissolve, before its first round: the shuffled, round-sorted order.
void BM_DissolveOrder(benchmark::State& state) {
    constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(vr::fx::DissolveOrder(kPixels, kPixels / 10, seed++).data());
}
BENCHMARK(BM_DissolveOrder)->Unit(benchmark::kMicrosecond);

// 16 visible 320 x 480 characters 20 pixels apart, and a 640 x 480 back
// buffer to draw them on.
struct SpriteScene {
    SpriteScene() {
        Images.reserve(16);
        for (unsigned i = 0; i < 16; ++i) {
            Images.push_back(Character(i));
            Sprite.AddSprite("c", static_cast<std::int32_t>(i * 20), 0, &Images.back());
        }
        Sprite.MakeList();
        Sprite.ChangeExistAll(true);
    }
    vr::TVrSprite Sprite;
    std::vector<QImage> Images;
    QImage Back = Picture(7);
};

// The first Draw after the scene changed. Each iteration moves the top
// sprite one pixel, to and fro, as an animation shows other sprites on
// each tick: the 15 below it are the same as in the Draw before, so they
// come from what was kept (sprite_draw_cache.h) and only the top sprite's
// pieces are worked out.
void BM_SpriteDraw16Of320x480Changed(benchmark::State& state) {
    SpriteScene scene;
    std::int32_t shift = 0;
    for (auto _ : state) {
        shift ^= 1;
        scene.Sprite.ChangeOffset(15, 15 * 20 + shift, 0);
        scene.Sprite.Draw(scene.Back);
        benchmark::DoNotOptimize(scene.Back.constBits());
    }
}
BENCHMARK(BM_SpriteDraw16Of320x480Changed)->Apply(PerFrame);

// The same with the lowest sprite moving instead: no Draw shares its lowest
// sprites with the one before, so nothing kept helps and every piece of
// every sprite is worked out and copied.
void BM_SpriteDraw16Of320x480BottomChanged(benchmark::State& state) {
    SpriteScene scene;
    std::int32_t shift = 0;
    for (auto _ : state) {
        shift ^= 1;
        scene.Sprite.ChangeOffset(0, shift, 0);
        scene.Sprite.Draw(scene.Back);
        benchmark::DoNotOptimize(scene.Back.constBits());
    }
}
BENCHMARK(BM_SpriteDraw16Of320x480BottomChanged)->Apply(PerFrame);

// A Draw of the scene the Draw before drew ("draw" again with the same
// sprites, "out" of the background alone): the kept picture copied.
void BM_SpriteDraw16Of320x480Unchanged(benchmark::State& state) {
    SpriteScene scene;
    // The scene drawn twice before: noted, then kept.
    scene.Sprite.Draw(scene.Back);
    scene.Sprite.Draw(scene.Back);
    if (!scene.Sprite.DrawWouldCopy()) state.SkipWithError("the unchanged scene was not kept");
    for (auto _ : state) {
        scene.Sprite.Draw(scene.Back);
        benchmark::DoNotOptimize(scene.Back.constBits());
    }
}
BENCHMARK(BM_SpriteDraw16Of320x480Unchanged)->Apply(PerFrame);

// Either Draw a millisecond after the one before, as when a redraw comes on
// its own: what the caches held has had time to go. Argument: 1 = the
// scene changed, 0 = unchanged.
void BM_SpriteDraw16Of320x480AfterPause(benchmark::State& state) {
    SpriteScene scene;
    const bool changed = state.range(0) != 0;
    scene.Sprite.Draw(scene.Back);
    scene.Sprite.Draw(scene.Back);
    std::int32_t shift = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (changed) {
            shift ^= 1;
            scene.Sprite.ChangeOffset(15, 15 * 20 + shift, 0);
        }
        const auto start = std::chrono::steady_clock::now();
        scene.Sprite.Draw(scene.Back);
        benchmark::DoNotOptimize(scene.Back.constBits());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SpriteDraw16Of320x480AfterPause)
    ->ArgName("changed")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
