// The display options: dialogue in the separate message window, placing it,
// full screen (the menu item and Alt+Enter), and the size of the windowed
// picture, which the player's own settings keep with the window's place.

#include "engine/ui/TFormMain.h"
#include "engine/ui/own_settings.h"
#include "engine/ui/window_placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace vr::ui {

namespace {

// In full screen the menu bar shows while the pointer is this close to the
// top of the screen.
constexpr int kMenuZone = 30;
// The game screen's size.
constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
// The values of the window scale and the smoothing, in the game's own key
// of the player's settings (older versions kept them in the game's
// registry key, which is still read when the own key has none).
constexpr const char* kScaleValue = "WindowScale";
constexpr std::int32_t kScaleFitValue = 4;
constexpr const char* kSmoothValue = "SmoothScaling";
// The windowed window's place and size there.
constexpr const char* kLeftValue = "WindowLeft";
constexpr const char* kTopValue = "WindowTop";
constexpr const char* kWidthValue = "WindowWidth";
constexpr const char* kHeightValue = "WindowHeight";
// The shortcuts that work from the message window too: Alt+Enter, save,
// load and the screenshot.
constexpr const char* kMsgWindowShortcuts[] = {"actFullScreenKey", "mnuSave", "mnuLoad", "mnuScreenshot"};

}  // namespace

void TFormMain::ConnectMsgWindow() {
    MsgWindow.onShortcutKey = [this](const QKeyEvent& event) { return fullScreenKey_.Swallow(event); };
    MsgWindow.onAdvance = [this] { PlayerAdvance(); };
    MsgWindow.onComfortKey = [this](int key) { return InputEnabled && TextComfortKey(key); };
    MsgWindow.onWheel = [this](int notches) { FormWheel(notches); };
    MsgWindow.onSkipStart = [this] { mnuSkipStartClick(); };
    MsgWindow.onSkipStop = [this] { mnuSkipStopClick(); };
    MsgWindow.onSelect = [this](int number) {
        if (BacklogShown()) return;
        // The window shows the choices of the list in its order: label N is
        // the list's choice N.
        if (number >= 1 && number <= static_cast<int>(Script.TargetList.size()))
            TakeChoice(Script.TargetList[static_cast<std::size_t>(number - 1)]);
    };
}

void TFormMain::mnuWindowMoveableClick() {
    windowMode_ = !windowMode_;
    SetMenuChecked("WindowMoveable", windowMode_);
    if (windowMode_) PlaceMsgWindow(false);
    MsgWindow.HideMsgText();
    ReapplyHPGauge();
    RefreshScreen();
}

void TFormMain::mnuDisplayFullScreenClick() {
    if (Closing) return;
    if (windowMode_) mnuWindowMoveableClick();
    if (fullScreen_) {
        LeaveFullScreen();
        // Left by hand, the handheld's full screen is over for this run.
        if (handheldShown_) {
            handheldShown_ = false;
            View().SetSmooth(smoothScaling_);
        }
    } else {
        SetMenuEnabled("WindowMoveable", false);
        System.HideTaskbar();
        // The display mode stays as it is: the picture is scaled instead.
        System.ChangeDisplayInit();
        System.ChangeDisplay(kGameWidth, kGameHeight, 0);
        menuBar()->hide();
        windowedGeometry_ = geometry();
        fullScreen_ = true;
        // On the screen the window is on now; the frame goes with full screen.
        showFullScreen();
    }
    // Only the menu bar's item carries the check mark.
    if (QAction* a = MenuAction("mnuDisplayFullScreen")) a->setChecked(fullScreen_);
    if (QAction* a = MenuAction("pmnuDisplayFullScreen")) a->setChecked(false);
    if (Script.Observer) Script.Observer->FullScreenChanged(fullScreen_);
}

void TFormMain::ConnectWindowKeys() {
    // Alt+Enter goes full screen and back as the menu item does. The keys
    // belong to the window, not to the menu bar, which full screen hides.
    auto* toggle = new QAction(this);
    toggle->setObjectName("actFullScreenKey");
    toggle->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    // Held down it switches once.
    toggle->setAutoRepeat(false);
    connect(toggle, &QAction::triggered, this, [this] {
        fullScreenKey_.Taken();
        const QAction* item = MenuAction("mnuDisplayFullScreen");
        if (item && item->isEnabled()) mnuDisplayFullScreenClick();
    });
    addAction(toggle);
    actions_.push_back(toggle);
    if (QAction* shot = MenuAction("mnuScreenshot")) addAction(shot);
    // The message window, active in window mode, shares the main window's
    // shortcuts; F1 and F2 it handles itself.
    for (const char* name : kMsgWindowShortcuts) {
        if (QAction* a = MenuAction(name)) MsgWindow.addAction(a);
    }
}

void TFormMain::LeaveFullScreen() {
    SetMenuEnabled("WindowMoveable", true);
    System.ShowTaskbar();
    System.ChangeDisplayRestore();
    fullScreen_ = false;
    showNormal();
    menuBar()->show();
    // Where it was, as large as it was (the client area; the frame is the
    // window manager's).
    if (WindowsCanBePlaced()) {
        setGeometry(windowedGeometry_);
    } else {
        resize(windowedGeometry_.size());
    }
    ApplyWindowScale();
}

void TFormMain::FollowPointerForMenu() {
    if (!fullScreen_) return;
    const QScreen* s = screen();
    const int top = s ? s->geometry().top() : 0;
    const bool near = View().LastGlobalPos().y() - top < kMenuZone;
    if (near != menuBar()->isVisible()) menuBar()->setVisible(near);
}

void TFormMain::SetWindowScale(std::int32_t factor) {
    if (factor < 0 || factor > 3) factor = 1;
    windowScale_ = factor;
    static const char* const kItems[] = {"ScaleFit", "Scale1", "Scale2", "Scale3"};
    for (int i = 0; i < 4; ++i) SetMenuChecked(kItems[i], i == factor);
    ApplyWindowScale();
}

void TFormMain::ApplyWindowScale() {
    if (fullScreen_ || windowScale_ == 0) return;
    // The picture area at the chosen whole size, in the window's own (device
    // independent) pixels; the view draws it at the screen's pixel ratio.
    const int menu = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
    resize(kGameWidth * windowScale_, kGameHeight * windowScale_ + menu);
}

void TFormMain::SetSmoothScaling(bool on) {
    smoothScaling_ = on;
    View().SetSmooth(on || handheldShown_);
    SetMenuChecked("SmoothScaling", on);
}

void TFormMain::LoadDisplaySettings() {
    const std::string own = OwnGameKey(Script.GameConfig.AppName);
    const char* key = Script.GameConfig.RegName.c_str();
    auto read = [&](const char* name) {
        return ReadOwnInt(own, name).value_or(Script.GameConfig.RegName.empty() ? 0 : System.GetRegIntValue(key, name));
    };
    // Never stored (0) means the designed size; the value is the factor, or
    // 4 for a picture that fits the window.
    const std::int32_t scale = read(kScaleValue);
    SetWindowScale(scale == kScaleFitValue ? 0 : scale == 0 ? 1 : scale);
    SetSmoothScaling(read(kSmoothValue) != 0);
    // The windowed place as it was left, full screen or not at the end
    // (FormShow still centres a first run and keeps the window on a screen).
    const auto left = ReadOwnInt(own, kLeftValue);
    const auto top = ReadOwnInt(own, kTopValue);
    if (left && top && WindowsCanBePlaced()) move(*left, *top);
    const auto width = ReadOwnInt(own, kWidthValue);
    const auto height = ReadOwnInt(own, kHeightValue);
    // A whole factor sets the size itself; a fitted picture takes the size the window had.
    if (windowScale_ == 0 && width && height && *width > 0 && *height > 0) resize(*width, *height);
}

void TFormMain::SaveDisplaySettings() {
    const std::string own = OwnGameKey(Script.GameConfig.AppName);
    WriteOwnInt(own, kScaleValue, windowScale_ == 0 ? kScaleFitValue : windowScale_);
    WriteOwnInt(own, kSmoothValue, smoothScaling_ ? 1 : 0);
    const QRect windowed = fullScreen_ ? windowedGeometry_ : geometry();
    if (WindowsCanBePlaced()) {
        WriteOwnInt(own, kLeftValue, fullScreen_ ? windowed.x() : x());
        WriteOwnInt(own, kTopValue, fullScreen_ ? windowed.y() : y());
    }
    WriteOwnInt(own, kWidthValue, windowed.width());
    WriteOwnInt(own, kHeightValue, windowed.height());
}

}  // namespace vr::ui
