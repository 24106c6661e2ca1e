#pragma once
// A small game in a temporary folder, played by the real main window on a
// virtual clock: SYSCFG, a script and pictures written as real files, the
// window driven tick by tick and by Qt input events.

#include "common/platform/clock.h"
#include "common/system/message_box.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "tests/support/temp_dir.h"

#include <QImage>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vrtest {

// Where the test game's text attribute records put their lines on the
// message panel (640 x 130 at y 350): the speaker, message lines from 1 and
// choices from 5, 22 pixels apart.
inline constexpr int kPanelTop = 350;
inline QPoint SpeakerAt() { return {20, kPanelTop + 8}; }
inline QPoint LineAt(int n) { return {40, kPanelTop + 34 + 22 * (n - 1)}; }
inline QPoint ChoiceAt(int k) { return {60, kPanelTop + 10 + 22 * k}; }

// Colours of the test pictures.
inline constexpr QRgb kRedBack = 0xFFC82828;
inline constexpr QRgb kBlueBack = 0xFF2828C8;
inline constexpr QRgb kSpriteGreen = 0xFF20C020;
inline constexpr QRgb kPanelColor = 0xFF102040;

class TestGame {
public:
    // `scriptUtf8` becomes script\opn.txt (Shift_JIS). Each game gets its own
    // name, so saves and settings of different tests never meet.
    explicit TestGame(const std::string& scriptUtf8, const std::string& extraConfig = "");
    ~TestGame();

    // Creates the windows as the program entry does and shows the main window,
    // with `Options` (its driver and report replaced by the test's).
    void Start();
    vr::ui::StartOptions Options;
    // Advances the clock by one loop interval and fires the loop, `n` times.
    void Tick(int n = 1);

    vr::ui::TFormMain& Main() { return *main_; }
    vr::TVrScript& Script() { return main_->Script; }
    vr::ui::TFormSysSelect& SysSelect() { return *sysSelect_; }
    vr::ui::TFormDataSel& DataSel() { return *dataSel_; }
    vr::ManualTickClock& Clock() { return clock_; }
    const TempDir& Folder() const { return dir_; }
    const std::string& AppName() const { return appName_; }

    // What the window shows (game pixels).
    const QImage& Screen() { return main_->View().Frame(); }
    // Pixels in the rectangle that differ from `background`.
    int InkIn(const QRect& area, QRgb background);
    // The speaker or message text region of line `n` (0 the speaker).
    QRect TextArea(int n) const;

    // A left click at a game pixel, through the window's picture.
    void ClickAt(QPoint game, Qt::MouseButton button = Qt::LeftButton);
    void MoveTo(QPoint game);
    void Key(Qt::Key key);

    // The message boxes shown so far (kind and UTF-8 text), answered with
    // `ConfirmAnswer`.
    std::vector<std::pair<vr::MessageKind, std::string>> Boxes;
    bool ConfirmAnswer = true;
    // Start as on a handheld's display (StartOptions::Handheld).
    bool Handheld = false;
    // The start-up problems the window reported, one line each.
    std::vector<std::string> Reports;

private:
    TempDir dir_;
    std::string appName_;
    vr::ManualTickClock clock_{100000};
    std::unique_ptr<vr::ui::TFormMain> main_;
    vr::ui::TFormSysSelect* sysSelect_ = nullptr;
    vr::ui::TFormDataSel* dataSel_ = nullptr;
};

}  // namespace vrtest
