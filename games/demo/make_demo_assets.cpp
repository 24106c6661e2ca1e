// Draws the demo game's pictures: two backgrounds, a character and the
// message panel, written as PNG files into the folder given.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage Background(QColor top, QColor bottom, QColor hills, QColor sun) {
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(500, 110), 46, 46);
    QPainterPath land;
    land.moveTo(0, 330);
    land.cubicTo(160, 260, 300, 380, 460, 300);
    land.cubicTo(540, 262, 600, 290, 640, 300);
    land.lineTo(640, 480);
    land.lineTo(0, 480);
    land.closeSubpath();
    p.setBrush(hills);
    p.drawPath(land);
    p.setBrush(hills.darker(130));
    p.drawRect(0, 420, 640, 60);
    return image;
}

// A figure on the key colour (its top-left pixel), so only the figure shows.
QImage Character(QColor dress) {
    QImage image(200, 360, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 30, 30), 3));
    p.setBrush(QColor(60, 40, 30));
    p.drawEllipse(QRect(52, 12, 96, 104));  // hair
    p.setBrush(QColor(250, 224, 200));
    p.drawEllipse(QRect(62, 34, 76, 80));   // face
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QRect(82, 64, 8, 10));
    p.drawEllipse(QRect(110, 64, 8, 10));
    p.setBrush(dress);
    QPolygon body({QPoint(70, 120), QPoint(130, 120), QPoint(176, 356), QPoint(24, 356)});
    p.drawPolygon(body);
    return image;
}

// The message panel: a rounded dark band; its top-left pixel is the key
// colour, so the corners outside the band show the picture.
QImage Panel() {
    QImage image(640, 130, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(QPen(QColor(170, 190, 240), 2));
    p.setBrush(QColor(18, 26, 60));
    p.drawRoundedRect(QRect(4, 4, 632, 122), 10, 10);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_assets FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    const bool ok = Background(QColor(90, 150, 230), QColor(200, 230, 250), QColor(80, 150, 80), QColor(255, 240, 180))
                        .save(folder + "bg1.png") &&
                    Background(QColor(40, 30, 90), QColor(240, 140, 90), QColor(60, 60, 90), QColor(255, 200, 120))
                        .save(folder + "bg2.png") &&
                    Character(QColor(200, 80, 110)).save(folder + "mio.png") &&
                    Character(QColor(70, 110, 200)).save(folder + "ren.png") && Panel().save(folder + "msgwnd.png");
    if (!ok) {
        std::fprintf(stderr, "make_demo_assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
