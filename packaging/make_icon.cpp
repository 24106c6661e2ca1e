// Draws the application icon at one size: make_icon SIZE OUT.png
// A night scene behind a message band, the picture a visual novel opens
// with. Drawn in units of the icon's side so every size is the same picture.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 1024;

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size, size);  // from here on the icon is 1 × 1
    p.setPen(Qt::NoPen);

    // The screen: a rounded square of night sky.
    const QRectF screen(0.06, 0.06, 0.88, 0.88);
    QLinearGradient sky(0, screen.top(), 0, screen.bottom());
    sky.setColorAt(0, QColor(0x1d, 0x23, 0x5c));
    sky.setColorAt(1, QColor(0x7a, 0x3e, 0x8c));
    p.setBrush(sky);
    p.drawRoundedRect(screen, 0.14, 0.14);

    // A crescent moon: a disc with a smaller one taken out of it.
    QPainterPath moon;
    moon.addEllipse(QRectF(0.56, 0.14, 0.24, 0.24));
    QPainterPath bite;
    bite.addEllipse(QRectF(0.62, 0.10, 0.22, 0.22));
    p.setBrush(QColor(0xff, 0xe9, 0xa8));
    p.drawPath(moon.subtracted(bite));

    // Hills.
    QPainterPath hills;
    hills.moveTo(screen.left(), 0.62);
    hills.cubicTo(0.30, 0.48, 0.45, 0.50, 0.62, 0.60);
    hills.cubicTo(0.75, 0.54, 0.86, 0.52, screen.right(), 0.56);
    hills.lineTo(screen.right(), 0.80);
    hills.lineTo(screen.left(), 0.80);
    hills.closeSubpath();
    p.setBrush(QColor(0x2a, 0x1c, 0x48));
    p.drawPath(hills);

    // The message band with three lines of text.
    const QRectF band(0.12, 0.62, 0.76, 0.26);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(band, 0.05, 0.05);
    p.setBrush(QColor(0x3b, 0x2f, 0x6e));
    const double lineWidths[] = {0.56, 0.62, 0.38};
    double y = band.top() + 0.055;
    for (double width : lineWidths) {
        p.drawRoundedRect(QRectF(band.left() + 0.06, y, width, 0.035), 0.0175, 0.0175);
        y += 0.06;
    }
    // The click-wait mark at the end of the last line.
    QPainterPath mark;
    mark.moveTo(band.left() + 0.52, y - 0.055);
    mark.lineTo(band.left() + 0.60, y - 0.055);
    mark.lineTo(band.left() + 0.56, y - 0.01);
    mark.closeSubpath();
    p.setBrush(QColor(0xd9, 0x4f, 0x7a));
    p.drawPath(mark);
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < kMinSize || size > kMaxSize) {
        std::fprintf(stderr, "make_icon: size %s is not between %d and %d\n", argv[1], kMinSize, kMaxSize);
        return 2;
    }
    if (!DrawIcon(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
