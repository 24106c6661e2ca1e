#include "engine/ui/pictures/battle_pictures.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace vr::ui::pictures {

namespace {

// Seven-segment digits: segments a (top) to g (middle), clockwise from the top.
constexpr std::array<unsigned, 10> kSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};
constexpr unsigned kMiddleSegment = 0b1000000;

const QColor kTimePanel(12, 12, 20);
const QColor kTimeFrame(96, 96, 128);
const QColor kSegmentOn(255, 176, 32);
const QColor kSegmentOff(44, 36, 24);
const QColor kNoTime(224, 40, 40);

// A 24-bit picture of the time window with its frame, no segments yet.
QImage TimePanel() {
    QImage image(kTimeWidth, kTimeHeight, QImage::Format_RGB32);
    image.fill(kTimePanel);
    QPainter painter(&image);
    painter.setPen(kTimeFrame);
    painter.drawRect(1, 1, kTimeWidth - 3, kTimeHeight - 3);
    return image;
}

// Draws the segments of `lit` (one bit each, a to g) over every unlit one.
void DrawSegments(QImage& image, unsigned lit, const QColor& on) {
    // The digit's box, centred: 30 wide, 50 high, segments 6 thick.
    constexpr int w = 30, h = 50, t = 6;
    const int x = (kTimeWidth - w) / 2;
    const int y = (kTimeHeight - h) / 2;
    const int mid = y + h / 2 - t / 2;
    const std::array<QRect, 7> bars = {
        QRect(x + t, y, w - 2 * t, t),                    // a
        QRect(x + w - t, y + t, t, h / 2 - t - t / 2),    // b
        QRect(x + w - t, mid + t, t, h / 2 - t - t / 2),  // c
        QRect(x + t, y + h - t, w - 2 * t, t),            // d
        QRect(x, mid + t, t, h / 2 - t - t / 2),          // e
        QRect(x, y + t, t, h / 2 - t - t / 2),            // f
        QRect(x + t, mid, w - 2 * t, t),                  // g
    };
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        painter.setBrush((lit >> i) & 1u ? on : kSegmentOff);
        painter.drawRect(bars[i]);
    }
}

}  // namespace

QImage TimeDigit(int digit) {
    QImage image = TimePanel();
    if (digit >= 0 && digit <= 9) DrawSegments(image, kSegments[static_cast<std::size_t>(digit)], kSegmentOn);
    return image;
}

QImage TimeNone() {
    // Only the middle bar, in red: the count has run out.
    QImage image = TimePanel();
    DrawSegments(image, kMiddleSegment, kNoTime);
    return image;
}

int HPMarkWidth(int mark) {
    if (mark == 1) return 38;
    if (mark == kHPMarks) return 40;
    return 39;
}

QImage HPMark(int mark) {
    QImage image(HPMarkWidth(mark), kHPHeight, QImage::Format_RGB32);
    image.fill(kBattleKey);
    QPainter painter(&image);
    // No anti-aliasing: an edge pixel of a blended colour would be neither
    // the key nor the mark.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A heart: two lobes and a point, with a dark outline so that
    // overlapping marks stay apart.
    const int w = image.width();
    const QColor fill = QColor::fromHsv(350 - (mark - 1) * 4, 210, 230);
    painter.setPen(QColor(64, 0, 16));
    painter.setBrush(fill);
    const int lobe = w / 2 - 1;
    painter.drawEllipse(QRect(1, 1, lobe + 2, 13));
    painter.drawEllipse(QRect(w - lobe - 4, 1, lobe + 2, 13));
    const QPolygon point({QPoint(2, 9), QPoint(w - 3, 9), QPoint(w / 2, kHPHeight - 2)});
    painter.drawPolygon(point);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRect(3, 6, w - 6, 5));  // the seam between lobes and point
    painter.setBrush(QColor(255, 220, 230));
    painter.drawRect(QRect(6, 4, 4, 3));  // a highlight
    return image;
}

QImage TargetMark() {
    QImage image(kTargetSize, kTargetSize, QImage::Format_RGB32);
    image.fill(kBattleKey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor red(232, 32, 32);
    painter.setPen(QPen(red, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(4, 4, 39, 39));
    painter.drawEllipse(QRect(15, 15, 17, 17));
    painter.setPen(QPen(red, 2));
    painter.drawLine(24, 0, 24, 47);
    painter.drawLine(0, 24, 47, 24);
    return image;
}

}  // namespace vr::ui::pictures
