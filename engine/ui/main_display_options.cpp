// The display options: dialogue in the separate message window, placing it,
// full screen, and the size of the windowed picture.

#include "engine/ui/TFormMain.h"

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
// The registry values of the window scale and the smoothing.
constexpr const char* kScaleValue = "WindowScale";
constexpr std::int32_t kScaleFitValue = 4;
constexpr const char* kSmoothValue = "SmoothScaling";

}  // namespace

void TFormMain::ConnectMsgWindow() {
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
    setGeometry(windowedGeometry_);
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
    View().SetSmooth(on);
    SetMenuChecked("SmoothScaling", on);
}

void TFormMain::LoadDisplaySettings() {
    const char* key = Script.GameConfig.RegName.c_str();
    // Never stored (0) means the designed size; the value is the factor, or
    // 4 for a picture that fits the window.
    const std::int32_t scale = System.GetRegIntValue(key, kScaleValue);
    SetWindowScale(scale == kScaleFitValue ? 0 : scale == 0 ? 1 : scale);
    SetSmoothScaling(System.GetRegBoolValue(key, kSmoothValue));
}

void TFormMain::SaveDisplaySettings() {
    const char* key = Script.GameConfig.RegName.c_str();
    System.SetRegIntValue(key, kScaleValue, windowScale_ == 0 ? kScaleFitValue : windowScale_);
    System.SetRegBoolValue(key, kSmoothValue, View().Smooth());
}

}  // namespace vr::ui
