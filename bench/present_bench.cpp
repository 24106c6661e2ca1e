// Presenting a frame through the main window's real view on the offscreen
// platform: the canvas painted into the window's backing store and flushed,
// against a memcpy of one 640 x 480 x 4 frame (the surfaces' own bytes) in
// the same run. Each
// iteration first changes a pixel of the canvas, as drawing the next frame
// would, so that any copy the view keeps of the last frame is paid for.

#include "bench/memcpy_reference.h"
#include "engine/ui/screen_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>

#include <cstring>
#include <vector>

namespace {

constexpr std::int64_t kFrameBytes = std::int64_t{640} * 480 * 3;
constexpr std::int64_t kSurfaceBytes = std::int64_t{640} * 480 * 4;  // RGB32, the yardstick

void BM_MemcpyFrame640x480x3(benchmark::State& state) { vrbench::MemcpyReference(state, kFrameBytes); }
BENCHMARK(BM_MemcpyFrame640x480x3)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame640x480x4(benchmark::State& state) { vrbench::MemcpyReference(state, kSurfaceBytes); }
BENCHMARK(BM_MemcpyFrame640x480x4)->Unit(benchmark::kMicrosecond);

// Counts its paints, so that the benchmark knows it painted.
class CountingView final : public vr::ui::ScreenView {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++Paints;
        ScreenView::paintEvent(event);
    }
};

// The view at the game's own size (1x, no border), as the window opens.
void BM_PresentFrame(benchmark::State& state) {
    CountingView view;
    view.resize(640, 480);
    view.show();
    // A window not yet exposed paints nothing.
    while (!view.windowHandle()->isExposed()) QCoreApplication::processEvents();
    vr::ui::ViewPresenter presenter(view);
    presenter.Pacing().SetInterval(0);
    presenter.Canvas().fill(qRgb(40, 80, 120));
    presenter.Flush();
    int x = 0;
    const int paintsBefore = view.Paints;
    for (auto _ : state) {
        presenter.Canvas().setPixel(x, 0, qRgb(x % 256, 0, 0));
        presenter.Flush();
        x = (x + 1) % 640;
    }
    if (view.Paints - paintsBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("the view did not paint every frame");
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
