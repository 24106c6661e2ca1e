#include "engine/ui/TFormTime.h"

#include "engine/render/blit.h"
#include "engine/ui/battle_resources.h"
#include "engine/ui/window_placement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vr::ui {

namespace {
const QColor kFrameColour(160, 160, 160);
}  // namespace

TFormTime::TFormTime(QWidget* owner, std::function<std::uint32_t()> now, bool realTimer)
    // A tool window of the main window: where the desktop does not keep it
    // on top of everything, it still stays in front of its owner.
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      now_(std::move(now)),
      realTimer_(realTimer) {
    setObjectName("FormTime");
    setWindowTitle("FormTime");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth + 2 * kFrame, kHeight + 2 * kFrame);
    FBackBitmap = NewSurface(kWidth, kHeight);
    tCount_.setInterval(kCountIntervalMs);
    connect(&tCount_, &QTimer::timeout, this, [this] { CountTick(); });
}

void TFormTime::UpdateTimeWnd(bool restart) {
    if (restart) {
        FTickBase = Now();
        if (!counting_ && FTimeValue > 0) StartCount();
    }
    if (FShownValue != FTimeValue) {
        UpdateImage();
        update();
    }
}

void TFormTime::UpdateImage() {
    if (FShownValue == FTimeValue) return;
    // Values of 10 and more have no picture: the last one stays.
    const QImage picture = FTimeValue < 0 ? TimeNonePicture() : TimeDigitPicture(FTimeValue);
    if (!picture.isNull()) FBackBitmap = picture;
    FShownValue = FTimeValue;
}

void TFormTime::CountTick() {
    const std::uint32_t now = Now();
    if (now - FTickBase >= kSecondMs) {
        --FTimeValue;
        FTickBase = now;
        if (FTimeValue == -1 && onRunOut) {
            UpdateTimeWnd(false);
            onRunOut();
            return;
        }
    }
    UpdateTimeWnd(false);
}

void TFormTime::Step() {
    if (counting_ && !realTimer_) CountTick();
}

void TFormTime::StartCount() {
    counting_ = true;
    if (realTimer_) tCount_.start();
}

void TFormTime::StopCount() {
    counting_ = false;
    tCount_.stop();
}

void TFormTime::paintEvent(QPaintEvent*) {
    UpdateImage();
    QPainter painter(this);
    painter.setPen(kFrameColour);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawImage(kFrame, kFrame, FBackBitmap);
}

void TFormTime::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateTimeWnd(true);
}

void TFormTime::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    StopCount();
}

void TFormTime::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The platform moves the window as it would by a caption, from this
    // press (a Wayland compositor takes a move only with the press that
    // starts it); where it cannot, the window follows the pointer itself,
    // where windows can be placed.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = WindowsCanBePlaced();
    dragOffset_ = event->position();
}

void TFormTime::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    if (event->buttons() & Qt::LeftButton) {
        move((event->globalPosition() - dragOffset_).toPoint());
    } else {
        dragging_ = false;
    }
}

void TFormTime::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace vr::ui
