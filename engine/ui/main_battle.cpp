// The battle displays as the game loop serves the interpreter's requests:
// the target animation on the screen, the HP gauge in the message window or
// the message panel, and the time window.

#include "engine/render/blit.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/battle_resources.h"
#include "engine/ui/hp_marks.h"
#include "engine/ui/window_placement.h"

#include <QPainter>

#include <cstdlib>

namespace vr::ui {

namespace {

// The rings start this wide (the screen's width) and close in by this much
// a frame while they are wider than the target mark.
constexpr int kRingStart = 640;
constexpr int kRingStep = 90;
constexpr int kTargetMarkSize = 48;
const QColor kRingColour(0x00, 0x80, 0x00);
// A ring centred farther than this off the screen cannot reach it.
constexpr std::int64_t kRingReach = kRingStart + 640;

// The ring of `radius` around `centre` drawn onto `screen`: an outline only.
void DrawRing(QImage& screen, std::int64_t cx, std::int64_t cy, int radius) {
    if (std::llabs(cx) > kRingReach || std::llabs(cy) > kRingReach) return;
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kRingColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(static_cast<int>(cx), static_cast<int>(cy)), radius, radius);
}

}  // namespace

void TFormMain::ShowTargets() {
    RequestState& r = Script.Requests;
    // The whole animation runs inside this tick: the loop waits for it.
    const bool loopOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    QImage kept = ScreenBitmap;
    for (std::int32_t i = 0; i < r.TargetCount && i < kTargetSlots; ++i) {
        const TargetPoint point = r.TargetPos[static_cast<std::size_t>(i)];
        const std::int64_t cx = std::int64_t{point.x} + kTargetMarkSize / 2;
        const std::int64_t cy = std::int64_t{point.y} + kTargetMarkSize / 2;
        for (int radius = kRingStart; radius > kTargetMarkSize; radius -= kRingStep) {
            DrawRing(ScreenBitmap, cx, cy, radius);
            RefreshScreen();
            ScreenBitmap = kept;
        }
        Script.DrawMaskImage(point.x, point.y, ScreenBitmap, imgTarget, kHPMarkKey);
        RefreshScreen();
        kept = ScreenBitmap;
        if (Script.Observer) Script.Observer->TargetMarked(point.x, point.y);
    }
    r.TargetRequest = kNoRequest;
    gameLoop_->SetEnabled(loopOn);
}

void TFormMain::FollowHPMarks(std::int32_t marks) {
    if (marks == ShownHPMarks) return;
    ShownHPMarks = marks;
    if (Script.Observer) Script.Observer->HPGaugeChanged(marks);
}

void TFormMain::AddHPGauge() {
    if (windowMode_) {
        MsgWindow.ShowHPImages(Script.Requests.HPGageValue);
        FollowHPMarks(MsgWindow.FHPCount);
    } else {
        DrawHPGauge();
    }
    Script.Requests.HPGageRequest = kNoRequest;
}

void TFormMain::SetHPGauge() {
    if (windowMode_) {
        MsgWindow.SetHPImages(Script.Requests.HPGageValue);
        FollowHPMarks(MsgWindow.FHPCount);
    } else {
        DrawHPGauge();
    }
    Script.Requests.HPGageRequest = kNoRequest;
}

void TFormMain::HideHPGauge() {
    if (windowMode_) {
        MsgWindow.HideHPImages();
    } else {
        MsgBitmap = MsgWindow.PanelPicture();
    }
    FollowHPMarks(0);
    Script.Requests.HPGageRequest = kNoRequest;
}

void TFormMain::DrawHPGauge() {
    const std::int32_t marks = Script.Requests.HPGageValue;
    // A count the gauge has no marks for leaves the panel as it is.
    if (marks < 0 || marks > kHPMarkCount) return;
    QImage panel = MsgWindow.PanelPicture().copy();
    MakeSurface(panel);
    // From the highest down, so a lower mark lies over a higher one.
    for (int mark = marks; mark >= 1; --mark) {
        Script.DrawMaskImage(kHPMarkLeft[mark - 1], kHPMarkTop, panel, HPMarkPicture(mark), kHPMarkKey);
    }
    MsgBitmap = panel;
    FollowHPMarks(marks);
}

void TFormMain::ReapplyHPGauge() {
    // The gauge of the other mode is left behind; this one shows the value
    // the script gave last, or none after it cleared the gauge.
    const std::int32_t value = Script.Requests.HPGageValue;
    if (value > 0) {
        if (windowMode_) {
            MsgWindow.SetHPImages(value);
            FollowHPMarks(MsgWindow.FHPCount);
        } else {
            DrawHPGauge();
        }
        return;
    }
    if (windowMode_) {
        MsgWindow.HideHPImages();
    } else {
        MsgBitmap = MsgWindow.PanelPicture();
    }
    FollowHPMarks(0);
}

void TFormMain::ServeTimeWindowRequest() {
    RequestState& r = Script.Requests;
    switch (r.TimeWndRequest) {
        case kTimeWndShow: ShowTimeWindow(); break;
        case kTimeWndRestart: TimeWindow.UpdateTimeWnd(true); break;
        case kTimeWndHide: HideTimeWindow(); break;
        default: return;  // another value stays and does nothing
    }
    r.TimeWndRequest = kNoRequest;
}

void TFormMain::ShowTimeWindow() {
    TimeWindow.FTimeValue = Script.Requests.TimeWndValue;
    if (TimeWindow.isVisible()) {
        TimeWindow.UpdateTimeWnd(true);
    } else {
        // Where the window system places windows itself, the window's
        // parent keeps it above the main window.
        if (WindowsCanBePlaced()) TimeWindow.move(TimeWindowPlace());
        TimeWindow.show();  // which restarts the count
    }
    if (Script.Observer) Script.Observer->TimeWindowShown(TimeWindow.FTimeValue);
}

void TFormMain::HideTimeWindow() {
    if (TimeWindow.isHidden()) return;
    TimeWindow.hide();  // which stops the count
    if (Script.Observer) Script.Observer->TimeWindowHidden();
}

QPoint TFormMain::TimeWindowPlace() const {
    const QRect main = frameGeometry();
    // What lies above the picture: the title bar, the menu bar, the frame.
    const int above = main.height() - view_->height();
    return QPoint(main.x() + main.width() - TimeWindow.frameGeometry().width(), main.y() + above);
}

}  // namespace vr::ui
