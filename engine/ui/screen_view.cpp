#include "engine/ui/screen_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vr::ui {

QRect FitPicture(const QSize& picture, const QSize& area, bool smooth) {
    if (picture.isEmpty() || area.isEmpty()) return QRect(QPoint(0, 0), picture);
    const int whole = std::min(area.width() / picture.width(), area.height() / picture.height());
    QSize size;
    if (whole >= 1 && !smooth) {
        size = picture * whole;
    } else {
        size = picture.scaled(area, Qt::KeepAspectRatio);
    }
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

ScreenView::ScreenView(QWidget* parent) : QWidget(parent), frame_(640, 480, QImage::Format_RGB32) {
    frame_.fill(Qt::black);
    setObjectName("ScreenView");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
}

void ScreenView::ShowFrame(const QImage& frame) {
    frame_ = frame;
    repaint();
    if (onFrame) onFrame(frame_);
}

void ScreenView::SetSmooth(bool on) {
    smooth_ = on;
    update();
}

QRectF ScreenView::PictureRectF() const {
    // Fitted in device pixels, then back to the widget's own.
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    const QRect r = FitPicture(frame_.size(), device, smooth_);
    return QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio);
}

QRect ScreenView::PictureRect() const { return PictureRectF().toRect(); }

QPoint ScreenView::ToGame(const QPoint& widgetPos) const {
    const QRectF r = PictureRectF();
    if (r.isEmpty()) return widgetPos;
    // Rounded down, so that each game pixel takes the screen pixels it covers.
    auto map = [](int pos, qreal origin, qreal shown, int real) {
        return static_cast<int>(std::floor((pos - origin) * real / shown));
    };
    return QPoint(map(widgetPos.x(), r.left(), r.width(), frame_.width()),
                  map(widgetPos.y(), r.top(), r.height(), frame_.height()));
}

void ScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r = PictureRectF();
    painter.fillRect(rect(), Qt::black);
    // Whole multiples (in device pixels) stay crisp; any other scale is smoothed.
    const qreal device = r.width() * devicePixelRatioF();
    const bool whole = qFuzzyCompare(device / frame_.width(), std::round(device / frame_.width()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    painter.drawImage(r, frame_);
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
    lastGlobal_ = event->globalPosition().toPoint();
    if (onMouseDown) onMouseDown(event->button(), ToGame(event->position().toPoint()));
}

void ScreenView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0 && onWheel) onWheel(notches);
    event->accept();
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
    lastGlobal_ = event->globalPosition().toPoint();
    if (onMouseMove) onMouseMove(event->buttons(), ToGame(event->position().toPoint()));
}

}  // namespace vr::ui
