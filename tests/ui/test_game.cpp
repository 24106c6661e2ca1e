/*
 * Writes a small playable game to disk, runs the real main window on it and turns game coordinates
 * into Qt input. The constructor only prepares files, so a test can still change the folder before
 * Start builds the windows; ticks, input and screen reads need Start first, as they go through the
 * main window. Start also installs a clock, a message box handler and a program folder that are
 * global to the process, so games should run one after another. The loop is driven by hand: script
 * time passes only when a test ticks or advances the clock.
 */
#include "tests/ui/test_game.h"

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/window_system.h"

#include <QPainter>
#include <QTest>

#include <atomic>

namespace vrtest {

namespace {

std::string Sjis(const std::string& utf8) { return vr::sjis::FromUtf8(utf8); }

QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A green square on the key colour (the top-left pixel).
QImage Sprite() {
    QImage image = Solid(100, 100, 0xFFFF00FF);
    QPainter p(&image);
    // Covers pixels 20 to 79 each way, so a border of key colour stays, corner included.
    p.fillRect(20, 20, 60, 60, QColor::fromRgb(kSpriteGreen));
    return image;
}

std::string Config(const std::string& appName, const std::string& extra) {
    std::string cfg = "AppName=" + appName + "\nRegName=\\VarneloTest\\" + appName +
                      "\nScriptPath=\\script\nGraphicsPath=\\grp\nMsgWndBG=grp\\panel\n"
                      "DataIndexStr=－－ 空き －－\n";
    cfg += "CharSet=ＭＳ ゴシック;12;1;0;16;16;20;8\n";  // speaker: yellow
    for (int n = 1; n <= 4; ++n)
        cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;40;" + std::to_string(34 + 22 * (n - 1)) + "\n";
    for (int k = 0; k < 5; ++k) cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;60;" + std::to_string(10 + 22 * k) + "\n";
    // Appended as it is, so each extra setting needs its own line end.
    return cfg + extra;
}

}  // namespace

TestGame::TestGame(const std::string& scriptUtf8, const std::string& extraConfig) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the games within one.
    appName_ = "UiGame" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    dir_.Write("SYSCFG.TXT", Sjis(Config(appName_, extraConfig)));
    dir_.Write("script/opn.txt", Sjis(scriptUtf8));
    // QImage::save does not create folders, so this comes before the pictures.
    std::filesystem::create_directories(dir_ / "grp");
    Solid(640, 480, kRedBack).save(QString::fromStdString((dir_ / "grp/red.png").string()));
    Solid(640, 480, kBlueBack).save(QString::fromStdString((dir_ / "grp/blue.bmp").string()));
    Sprite().save(QString::fromStdString((dir_ / "grp/chr.png").string()));
    QImage panel = Solid(640, 130, kPanelColor);
    panel.setPixel(0, 0, 0xFFFF00FF);  // key colour: only this corner shows through
    panel.save(QString::fromStdString((dir_ / "grp/panel.png").string()));
}

TestGame::~TestGame() {
    if (main_) {
        main_->ExitConfirmed = true;
        main_->close();
    }
    // The window goes while the clock and the box handler are still installed, since closing may
    // use them; the handler captures this object.
    main_.reset();
    vr::InstallMessageBoxShower(nullptr);
    vr::InstallClock(nullptr);
}

void TestGame::Start() {
    // Qt needs the application before any widget. The clock, box handler and program folder follow
    // before the window is made, so its constructor already finds them.
    App();
    vr::InstallClock(&clock_);
    vr::InstallMessageBoxShower([this](vr::MessageKind kind, const std::string& text) {
        Boxes.emplace_back(kind, vr::sjis::ToUtf8(text));
        // ConfirmAnswer is read when the box appears, so a test can change it between boxes.
        return kind == vr::MessageKind::Confirmation ? ConfirmAnswer : true;
    });
    vr::TVrSystem::SetProgramFolder(dir_.path().string());
    vr::ui::StartOptions options = Options;
    options.Driver = vr::ui::LoopDriver::Manual;
    // Overwrites Options.Handheld too; set the Handheld member instead.
    options.Handheld = Handheld;
    options.Report = [this](const std::string& line) { Reports.push_back(line); };
    main_ = std::make_unique<vr::ui::TFormMain>(options);
    sysSelect_ = new vr::ui::TFormSysSelect(main_.get());
    dataSel_ = new vr::ui::TFormDataSel(main_.get());
    main_->SetDialogs(sysSelect_, dataSel_);
    main_->show();
    Activate(main_.get());
}

void TestGame::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        // Time moves before the loop fires, so the tick sees the new time; events are then handled
        // before the next one.
        clock_.Advance(vr::ui::GameLoop::kIntervalMs);
        main_->Loop().Fire();
        QCoreApplication::processEvents();
    }
}

int TestGame::InkIn(const QRect& area, QRgb background) {
    const QImage& s = Screen();
    int count = 0;
    // QRect's bottom and right are the last pixels inside, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (s.valid(x, y) && (s.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u)) ++count;
    return count;
}

QRect TestGame::TextArea(int n) const {
    const QPoint at = n == 0 ? SpeakerAt() : LineAt(n);
    // 18 high against a line step of 22, so neighbouring lines are not counted.
    return QRect(at, QSize(400, 18));
}

namespace {
QPoint ToView(vr::ui::TFormMain& main, QPoint game) {
    const QRect r = main.View().PictureRect();
    // Multiplies before dividing to keep fractional scales: at 1440 wide, x 100 gives 225, not
    // 200.
    return QPoint(r.left() + game.x() * r.width() / 640, r.top() + game.y() * r.height() / 480);
}
}  // namespace

void TestGame::ClickAt(QPoint game, Qt::MouseButton button) {
    QTest::mouseClick(&main_->View(), button, {}, ToView(*main_, game));
    QCoreApplication::processEvents();
}

void TestGame::MoveTo(QPoint game) { MouseMove(&main_->View(), ToView(*main_, game)); }

void TestGame::Key(Qt::Key key) {
    QTest::keyClick(main_.get(), key);
    QCoreApplication::processEvents();
}

}  // namespace vrtest
