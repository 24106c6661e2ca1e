/*
 * Paints the message window's default background and click mark in code, each on a fresh image
 * filled first, since the shapes leave some pixels uncovered.
 */
#include "engine/ui/msg_window_pictures.h"

#include "engine/render/blit.h"

#include <QPainter>
#include <QPainterPath>

namespace vr::ui {

namespace {
constexpr int kBackWidth = 640;
constexpr int kBackHeight = 130;
constexpr int kCornerRadius = 10;
}  // namespace

QImage DefaultMsgBack() {
    QImage back = NewSurface(kBackWidth, kBackHeight, kMsgBackKey);
    QPainter painter(&back);
    // No anti-aliasing: an edge pixel of a blended colour would be neither
    // the key nor the band.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 24, 56));
    painter.drawRoundedRect(QRect(0, 0, kBackWidth, kBackHeight), kCornerRadius, kCornerRadius);
    painter.setPen(QColor(160, 176, 224));
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel past its rectangle's size: from 3 to 3 + 633 = 636 across,
    // which leaves 3 pixels free on the right as on the left.
    painter.drawRoundedRect(QRect(3, 3, kBackWidth - 7, kBackHeight - 7), kCornerRadius - 3, kCornerRadius - 3);
    painter.end();
    return back;
}

QImage ClickPromptMark() {
    QImage mark(13, 12, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    // The tip at x = 6 is the middle of columns 0 to 12.
    const QPoint down[] = {QPoint(0, 2), QPoint(12, 2), QPoint(6, 11)};
    painter.drawPolygon(down, 3);
    painter.end();
    return mark;
}

}  // namespace vr::ui
