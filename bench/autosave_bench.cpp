// What an autosave costs the game loop: the real main window's tick, on the
// offscreen platform, while a message waits for a click, once as it is and
// once with a save point passed in it (the counter the "svpoint" command
// raises, raised by hand so that every tick passes one). The difference is
// the GUI thread's share of an autosave: the screen kept, the record and
// the save file's bytes made, the writer handed them. CPU time is the
// benchmark thread's own; the writer's thread, which encodes the thumbnail
// and commits the files, is not counted.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/message_box.h"
#include "engine/ui/TFormMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A game whose first section passes a save point and waits for a click,
// its saves in a folder of its own.
class BenchGame {
public:
    BenchGame() {
        char pattern[] = "/tmp/autosave-bench-XXXXXX";
        folder_ = mkdtemp(pattern);
        fs::create_directories(folder_ / "script");
        fs::create_directories(folder_ / "grp");
        std::ofstream(folder_ / "SYSCFG.TXT") << "AppName=AutosaveBench\nScriptPath=\\script\nGraphicsPath=\\grp\n";
        std::ofstream(folder_ / "script/opn.txt")
            << "**sec1-1\n<<back red\n++svpoint opn sec1-1 Bench\n>>nowait\n**non\nhello\n>>\n";
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(qRgb(200, 40, 40));
        red.save(QString::fromStdString((folder_ / "grp/red.png").string()));
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        setenv("VARNELO_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
        vr::InstallClock(&clock_);
        vr::InstallMessageBoxShower([](vr::MessageKind, const std::string&) { return true; });
        vr::TVrSystem::SetProgramFolder(folder_.string());
        vr::ui::StartOptions options;
        options.Driver = vr::ui::LoopDriver::Manual;
        options.Autosave = true;
        main_ = std::make_unique<vr::ui::TFormMain>(options);
        main_->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < 10 && !main_->Script.WaitForClick; ++i) Tick();
    }
    ~BenchGame() {
        main_->ExitConfirmed = true;
        main_->close();
        main_.reset();
        vr::InstallMessageBoxShower(nullptr);
        vr::InstallClock(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void Tick() {
        clock_.Advance(vr::ui::GameLoop::kIntervalMs);
        main_->Loop().Fire();
    }
    vr::ui::TFormMain& Main() { return *main_; }

private:
    fs::path folder_;
    vr::ManualTickClock clock_{100000};
    std::unique_ptr<vr::ui::TFormMain> main_;
};

void BM_TickWaitingForClick(benchmark::State& state) {
    BenchGame game;
    if (!game.Main().Script.WaitForClick) state.SkipWithError("the game does not wait for a click");
    for (auto _ : state) game.Tick();
}
BENCHMARK(BM_TickWaitingForClick)->Unit(benchmark::kMicrosecond);

void BM_TickPassingASavePoint(benchmark::State& state) {
    BenchGame game;
    if (!game.Main().Script.WaitForClick) state.SkipWithError("the game does not wait for a click");
    if (!game.Main().AutosaveOn()) state.SkipWithError("autosave is off");
    const std::int64_t before = game.Main().Autosaves().Count();  // the game's own save point's
    for (auto _ : state) {
        ++game.Main().Script.Persist.SavePointsPassed;
        game.Tick();
    }
    game.Main().FlushAutosaves();
    const auto made = std::min<std::int64_t>(before + state.iterations(), vr::persist::kAutosaveCount);
    if (game.Main().Autosaves().Count() != made || !game.Main().AutosaveOn())
        state.SkipWithError("the ticks made no autosaves");
}
BENCHMARK(BM_TickPassingASavePoint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
