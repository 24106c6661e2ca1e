#include "engine/ui/screen_view.h"

#include "engine/render/blit.h"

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

// Black until the first frame: the shared black screen, so that a window
// that has not shown a frame holds no picture of its own.
ScreenView::ScreenView(QWidget* parent) : QWidget(parent), kept_(SolidSurface(640, 480)) {
    setObjectName("ScreenView");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
}

void ScreenView::ShowFrame(const QImage& frame) {
    // Keeping a QImage would share the caller's pixels, and its next drawing
    // would then copy the whole frame to detach them.
    frame_ = &frame;
    repaint();
    if (onFrame) onFrame(frame);
}

void ScreenView::KeepLastFrame() {
    if (frame_ == &kept_) return;
    kept_ = frame_->copy();
    frame_ = &kept_;
}

void ScreenView::SetSmooth(bool on) {
    smooth_ = on;
    update();
}

QRectF ScreenView::PictureRectF() const {
    // Fitted in device pixels, then back to the widget's own.
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    const QRect r = FitPicture(frame_->size(), device, smooth_);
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
    return QPoint(map(widgetPos.x(), r.left(), r.width(), frame_->width()),
                  map(widgetPos.y(), r.top(), r.height(), frame_->height()));
}

void ScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r = PictureRectF();
    // Black only around the picture: the pixels it covers whole are not
    // written twice.
    const QRect covered(
        QPoint(static_cast<int>(std::ceil(r.left())), static_cast<int>(std::ceil(r.top()))),
        QPoint(static_cast<int>(std::floor(r.right())) - 1, static_cast<int>(std::floor(r.bottom())) - 1));
    for (const QRect& part : QRegion(rect()).subtracted(QRegion(covered))) painter.fillRect(part, Qt::black);
    // Whole multiples (in device pixels) stay crisp; any other scale is smoothed.
    const QImage& frame = *frame_;
    const qreal device = r.width() * devicePixelRatioF();
    const bool whole = qFuzzyCompare(device / frame.width(), std::round(device / frame.width()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    painter.drawImage(r, frame);
    if (!highlight_.isEmpty() && !frame.isNull()) {
        // The controller's highlight: a white frame with a dark edge, so it
        // shows on light and dark pictures alike.
        const qreal sx = r.width() / frame.width();
        const qreal sy = r.height() / frame.height();
        const QRectF area(r.left() + highlight_.x() * sx, r.top() + highlight_.y() * sy, highlight_.width() * sx,
                          highlight_.height() * sy);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 4));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }
}

void ScreenView::SetHighlight(const QRect& area) {
    if (area == highlight_) return;
    highlight_ = area;
    update();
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
    // The mouse in use: the controller's frame goes until the pad moves it.
    SetHighlight(QRect());
    if (onMouseMove) onMouseMove(event->buttons(), ToGame(event->position().toPoint()));
}

}  // namespace vr::ui
