#include "engine/ui/screen_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vr::ui {

QRect FitPicture(const QSize& picture, const QSize& area) {
    if (picture.isEmpty() || area.isEmpty()) return QRect(QPoint(0, 0), picture);
    const int whole = std::min(area.width() / picture.width(), area.height() / picture.height());
    QSize size;
    if (whole >= 1) {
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

QRect ScreenView::PictureRect() const { return FitPicture(frame_.size(), size()); }

QPoint ScreenView::ToGame(const QPoint& widgetPos) const {
    const QRect r = PictureRect();
    if (r.isEmpty()) return widgetPos;
    // Floor division, so that every game pixel covers whole screen pixels.
    auto map = [](int pos, int origin, int shown, int real) {
        const long long d = static_cast<long long>(pos - origin) * real;
        return static_cast<int>(d >= 0 ? d / shown : -((-d + shown - 1) / shown));
    };
    return QPoint(map(widgetPos.x(), r.left(), r.width(), frame_.width()),
                  map(widgetPos.y(), r.top(), r.height(), frame_.height()));
}

void ScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = PictureRect();
    painter.fillRect(rect(), Qt::black);
    // Whole multiples stay crisp; a fractional scale is smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, r.width() % frame_.width() != 0);
    painter.drawImage(r, frame_);
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button(), ToGame(event->position().toPoint()));
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event->buttons(), ToGame(event->position().toPoint()));
}

}  // namespace vr::ui
