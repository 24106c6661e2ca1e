/*
 * Paints a set of pictures in code from fixed shapes and colours, reading no image file. A public
 * function makes a filled image, paints it back to front with QPainter and returns it by value;
 * the helpers in the unnamed namespace draw the parts that several pictures share. Helpers leave
 * their pen and brush set on the painter, and some callers build on that, so the order of calls
 * matters. MillFrame and ClockFrame cut their backdrop out of a finished picture passed in, so
 * that picture has to be painted first. No alpha is used: pixels in kKey stand for the see-through
 * parts.
 */
#include "demo_pictures.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <cstdint>

namespace demo {

namespace {

// RGB32 has no alpha channel, which is why cut-out pictures pass the key colour as the fill. The
// fill is needed in any case, since a new QImage holds undefined pixels.
QImage Blank(int w, int h, QColor fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The gradient's points are in picture coordinates, not relative to `area`, so they are taken from
// its top and bottom edges. fillRect takes the gradient directly and leaves the painter's pen and
// brush alone.
void Sky(QPainter& p, const QRect& area, QColor top, QColor bottom) {
    QLinearGradient sky(0, area.top(), 0, area.bottom());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(area, sky);
}

// Rolling land from y = `base` down to the bottom edge.
void Hills(QPainter& p, int width, int height, int base, QColor colour) {
    QPainterPath land;
    // Two Bezier curves that meet at 72% of the width, 30 above `base`. With width 640 and base
    // 400 the first ends at about (461, 370) and the second runs on to (640, 370); the corners
    // then close the shape along the bottom.
    land.moveTo(0, base);
    land.cubicTo(width * 0.25, base - 70, width * 0.47, base + 50, width * 0.72, base - 30);
    land.cubicTo(width * 0.84, base - 68, width * 0.94, base - 40, width, base - 30);
    land.lineTo(width, height);
    land.lineTo(0, height);
    land.closeSubpath();
    // Pen and brush stay set after the return: Background and Title draw their next shapes without
    // an outline because of this NoPen.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(land);
}

// Stars at fixed places (a small linear congruential sequence).
void Stars(QPainter& p, const QRect& area, int count) {
    // A fixed seed gives the same stars on every run. Each star takes four numbers in the order x,
    // y, size, tint, so adding, dropping or swapping a call moves the stars that follow.
    std::uint32_t state = 20240611u;
    auto next = [&state](int range) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. The lowest bits of
        // such a sequence repeat after very few steps, so they are shifted out before the
        // remainder is taken. `range` must be above zero.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const int x = area.left() + next(area.width());
        const int y = area.top() + next(area.height());
        const int size = 1 + next(3);
        // next(36) gives 0 to 35, so blue runs from 220 to 255 and stays within a colour's range.
        p.setBrush(QColor(255, 255, 220 + next(36)));
        p.drawEllipse(QPoint(x, y), size, size);
    }
}

// The shared daytime and evening landscape: sky, sun, hills, then a darker strip of ground over
// the bottom 60 rows. The hills come after the sun so that they would cover it if it were moved
// lower.
QImage Background(QColor top, QColor bottom, QColor hills, QColor sun) {
    QImage image = Blank(640, 480, Qt::black);
    QPainter p(&image);
    Sky(p, image.rect(), top, bottom);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(500, 110), 46, 46);
    Hills(p, 640, 480, 330, hills);
    p.setBrush(hills.darker(130));
    p.drawRect(0, 420, 640, 60);
    return image;
}

// A house front with a pitched roof, its base on `ground`.
void House(QPainter& p, int x, int ground, int w, int h, QColor wall, QColor roof) {
    p.setPen(QPen(wall.darker(160), 1));
    p.setBrush(wall);
    p.drawRect(x, ground - h, w, h);
    p.setBrush(roof);
    // The eaves stick out 6 on each side and the ridge rises by half the width. A house 70 wide
    // and 110 high on ground 360 has its wall top at 250 and its ridge at 215, so the space above
    // must allow for the roof.
    p.drawPolygon(
        QPolygon({QPoint(x - 6, ground - h), QPoint(x + w + 6, ground - h), QPoint(x + w / 2, ground - h - w / 2)}));
    p.setBrush(QColor(250, 230, 140));
    // One row of windows, as many as fit with 6 left at the right. For x = 10 and w = 70 they
    // start at 18, 40 and 62, the last ending exactly at the limit of 74; a width of 64 holds two.
    for (int wx = x + 8; wx + 12 <= x + w - 6; wx += 22) p.drawRect(wx, ground - h + 12, 12, 14);
}

// A round clock face with hands; the minute hand turns by a quarter a frame.
void ClockFace(QPainter& p, QPointF centre, double radius, int quarter) {
    p.setPen(QPen(QColor(60, 50, 40), 4));
    p.setBrush(QColor(250, 246, 230));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(60, 50, 40), 2));
    for (int mark = 0; mark < 12; ++mark) {
        const double a = mark * M_PI / 6;
        // Since y grows downwards, (sin a, -cos a) points up at a = 0 and turns clockwise: mark 3
        // gives (1, 0), the three o'clock place.
        p.drawLine(centre + QPointF(std::sin(a), -std::cos(a)) * (radius - 8),
                   centre + QPointF(std::sin(a), -std::cos(a)) * (radius - 3));
    }
    p.setPen(QPen(QColor(30, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -radius * 0.5));
    // The hour hand above stays at twelve; `quarter` turns just this one. 0 points up, 1 right, 3
    // left, and 4 is back at the top.
    const double a = quarter * M_PI / 2;
    p.setPen(QPen(QColor(160, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::sin(a), -std::cos(a)) * (radius * 0.8));
}

// A figure: hair, face and dress; long hair falls past the shoulders.
QImage Character(QColor dress, QColor hair, bool longHair) {
    // Antialiasing is left off for the whole figure: smoothed edges would blend with the key
    // colour and leave a fringe that no longer equals it.
    QImage image = Blank(200, 360, QColor::fromRgb(kKey));
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 30, 30), 3));
    p.setBrush(hair);
    // Painted before the face and dress, so that they cover its middle and the hair shows at
    // either side.
    if (longHair) p.drawRoundedRect(QRect(46, 20, 108, 170), 40, 40);
    p.drawEllipse(QRect(52, 12, 96, 104));
    p.setBrush(QColor(250, 224, 200));
    p.drawEllipse(QRect(62, 34, 76, 80));  // face
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QRect(82, 64, 8, 10));
    p.drawEllipse(QRect(110, 64, 8, 10));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // through 140 degrees passes the bottom of the ellipse, which makes a smile.
    p.drawArc(QRect(88, 84, 24, 14), 200 * 16, 140 * 16);
    p.setBrush(dress);
    p.drawPolygon(QPolygon({QPoint(70, 120), QPoint(130, 120), QPoint(176, 356), QPoint(24, 356)}));
    p.setBrush(dress.lighter(140));
    p.drawEllipse(QRect(90, 150, 20, 20));  // a brooch
    return image;
}

}  // namespace

QImage Title() {
    QImage image = Blank(640, 480, Qt::black);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(10, 14, 50));
    sky.setColorAt(0.6, QColor(70, 40, 110));
    // The last stop lies at y = 408, near the hills' line; below it the gradient keeps this
    // colour.
    sky.setColorAt(0.85, QColor(230, 130, 90));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    Stars(p, QRect(0, 0, 640, 260), 90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 245, 210));
    p.drawEllipse(QPointF(540, 80), 34, 34);
    // A second disc close to the sky's colour, shifted right and up, covers most of the moon and
    // leaves the crescent at its lower left.
    p.setBrush(QColor(10, 14, 50).lighter(115));
    p.drawEllipse(QPointF(555, 72), 30, 30);  // a crescent
    Hills(p, 640, 480, 400, QColor(20, 20, 40));
    // A windmill on the left hill and a town on the right, in silhouette.
    p.setBrush(QColor(20, 20, 40));
    p.drawPolygon(QPolygon({QPoint(92, 390), QPoint(108, 300), QPoint(124, 300), QPoint(140, 390)}));
    p.setPen(QPen(QColor(20, 20, 40), 6));
    for (int k = 0; k < 4; ++k) {
        // The 0.3 radians tilt the cross of sails by about 17 degrees, so that no sail stands
        // upright or level.
        const double a = k * M_PI / 2 + 0.3;
        p.drawLine(QPointF(116, 296), QPointF(116, 296) + QPointF(std::cos(a), std::sin(a)) * 56);
    }
    p.setPen(Qt::NoPen);
    // The remainder varies the roof line without a table: x = 430 gives 10 and a top at 350, 464
    // gives 8 and 352, and the last, 634, gives 38 and 322. Steps of 34 leave gaps of 6 between
    // the blocks.
    for (int x = 430; x < 640; x += 34) p.drawRect(x, 360 - (x * 7 % 40), 28, 120);
    p.drawRect(520, 300, 26, 120);
    return image;
}

QImage Hill() {
    return Background(QColor(90, 150, 230), QColor(200, 230, 250), QColor(80, 150, 80), QColor(255, 240, 180));
}

QImage Evening() {
    return Background(QColor(40, 30, 90), QColor(240, 140, 90), QColor(60, 60, 90), QColor(255, 200, 120));
}

QImage Town() {
    QImage image = Blank(640, 480, Qt::black);
    QPainter p(&image);
    Sky(p, QRect(0, 0, 640, 360), QColor(120, 180, 240), QColor(220, 235, 250));
    p.fillRect(QRect(0, 360, 640, 120), QColor(150, 140, 130));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int y = 380; y < 480; y += 20) p.drawLine(0, y, 640, y);
    // The clock tower in the middle of the square.
    p.setPen(QPen(QColor(110, 90, 80), 2));
    p.setBrush(QColor(200, 170, 140));
    p.drawRect(276, 0, 88, 360);
    p.setBrush(QColor(120, 80, 60));
    p.drawRect(304, 300, 32, 60);  // door
    p.setBrush(QColor(90, 110, 150));
    for (int y = 140; y < 280; y += 50) p.drawRect(310, y, 20, 30);
    p.setRenderHint(QPainter::Antialiasing);
    // Centre, radius and quarter match ClockFrame's frame 0 once its 100 by 100 cut-out is put
    // back at (kClockX, kClockY). Move or resize the face in both places, or the clock will jump
    // when the frames play.
    ClockFace(p, QPointF(kClockX + 50, kClockY + 50), 40, 0);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor walls[] = {QColor(240, 220, 190), QColor(230, 200, 200), QColor(210, 225, 200), QColor(220, 215, 235)};
    const QColor roofs[] = {QColor(170, 70, 60), QColor(80, 90, 150), QColor(120, 80, 50), QColor(60, 120, 90)};
    int i = 0;
    // Houses at x = 10, 96 and 182; the last one's eaves end at 258, clear of the tower at 276.
    // `i` runs on into the next loop, so the right side starts with the fourth pair of colours.
    for (int x = 10; x + 60 < 270; x += 86, ++i) House(p, x, 360, 70, 110 + (i % 2) * 30, walls[i % 4], roofs[i % 4]);
    for (int x = 376; x + 60 < 640; x += 86, ++i) House(p, x, 360, 70, 100 + (i % 3) * 20, walls[i % 4], roofs[i % 4]);
    return image;
}

QImage Logo() {
    QImage image = Blank(300, 120, QColor::fromRgb(kKey));
    QPainter p(&image);
    // Hard-edged text: smoothed edges would mix with the key colour.
    QFont big("DejaVu Sans", 44, QFont::Bold);
    big.setStyleStrategy(QFont::NoAntialias);
    QPainterPath word;
    word.addText(0, 0, big, "Varnelo");
    const QRectF box = word.boundingRect();
    // addText put the baseline at 0, so the word is moved by its measured box: centred across the
    // 300 pixels, its lowest point at 64. That leaves room for the outline above the small text,
    // which starts at 76.
    word.translate((300 - box.width()) / 2 - box.left(), 64 - box.bottom());
    p.setPen(QPen(QColor(30, 20, 60), 4));
    p.setBrush(QColor(255, 230, 150));
    p.drawPath(word);
    QFont small("IPAGothic", 18, QFont::Bold);
    small.setStyleStrategy(QFont::NoAntialias);
    p.setFont(small);
    p.setPen(QColor(250, 250, 255));
    p.drawText(QRect(0, 76, 300, 34), Qt::AlignCenter, QString::fromUtf8("デモ　Demo"));
    return image;
}

QImage Mio() { return Character(QColor(200, 80, 110), QColor(60, 40, 30), true); }

QImage Ren() { return Character(QColor(70, 110, 200), QColor(30, 30, 40), false); }

QImage MillFrame(const QImage& hill, int frame) {
    // copy makes a separate image, so `hill` stays unchanged and each frame starts from a clean
    // backdrop. The frame carries its own piece of the landscape, so it fits just where it was
    // cut.
    QImage image = hill.copy(kMillX, kMillY, 160, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 70, 60), 2));
    p.setBrush(QColor(245, 235, 215));
    p.drawPolygon(QPolygon({QPoint(62, 84), QPoint(98, 84), QPoint(112, 198), QPoint(48, 198)}));
    p.setBrush(QColor(150, 60, 50));
    p.drawPolygon(QPolygon({QPoint(56, 86), QPoint(104, 86), QPoint(80, 60)}));
    p.setBrush(QColor(110, 80, 60));
    p.drawRect(72, 170, 16, 28);
    // Four sails; a quarter turn brings them back, so four frames of a
    // 22.5-degree step loop smoothly.
    const QPointF hub(80, 76);
    p.setBrush(QColor(240, 240, 250));
    for (int k = 0; k < 4; ++k) {
        QTransform t;
        // Qt applies the later call to the points first: a sail is turned about the origin, then
        // moved to the hub. With the two swapped, the sails would circle the picture's corner.
        t.translate(hub.x(), hub.y());
        t.rotate(frame * 22.5 + k * 90);
        // A sail's tip lies at most about 69 from the hub at (80, 76), so at any angle it stays
        // inside the 160 by 200 frame.
        p.drawPolygon(t.map(QPolygonF({QPointF(4, -3), QPointF(68, -10), QPointF(68, 10), QPointF(4, 3)})));
    }
    p.setBrush(QColor(90, 70, 60));
    p.drawEllipse(hub, 6, 6);
    p.end();
    // Written after the painter has ended, so that no drawing can cover it. The rest of the frame
    // is opaque backdrop; the corner pixel alone is set to the key colour.
    image.setPixel(0, 0, kKey);
    return image;
}

QImage ClockFrame(const QImage& town, int frame) {
    QImage image = town.copy(kClockX, kClockY, 100, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The face is opaque and lies over the one already in `town`, hiding the old minute hand. Four
    // frames make a full turn.
    ClockFace(p, QPointF(50, 50), 40, frame);
    p.end();
    image.setPixel(0, 0, kKey);
    return image;
}

QImage Tree() {
    QImage image = Blank(640, 960, Qt::black);
    QPainter p(&image);
    Sky(p, QRect(0, 0, 640, 960), QColor(60, 120, 220), QColor(210, 235, 250));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 80));
    p.drawRect(0, 880, 640, 80);
    p.setBrush(QColor(110, 75, 45));
    p.drawPolygon(QPolygon({QPoint(270, 900), QPoint(370, 900), QPoint(338, 260), QPoint(302, 260)}));
    p.setPen(QPen(QColor(110, 75, 45), 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(318, 560, 200, 430);
    p.drawLine(322, 480, 450, 360);
    p.setPen(Qt::NoPen);
    const struct {
        int x, y, r;
    } leaves[] = {{320, 250, 150}, {200, 330, 100}, {450, 320, 105}, {260, 150, 95}, {390, 160, 100}, {320, 110, 80}};
    for (const auto& l : leaves) {
        // Larger clumps come out a little lighter: radius 150 gives green 160, radius 80 gives
        // 146.
        p.setBrush(QColor(50, 130 + l.r / 5, 60));
        p.drawEllipse(QPoint(l.x, l.y), l.r, l.r * 4 / 5);
    }
    // The nest at the top, with its bird.
    p.setBrush(QColor(130, 90, 50));
    p.drawEllipse(QPoint(330, 70), 34, 14);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPoint(322, 54), 12, 12);
    p.setBrush(QColor(240, 130, 40));
    p.drawPolygon(QPolygon({QPoint(310, 52), QPoint(302, 56), QPoint(310, 58)}));
    p.end();
    image.setPixel(0, 0, kKey);
    return image;
}

QImage Tower() {
    QImage image = Blank(640, 960, Qt::black);
    QPainter p(&image);
    Sky(p, QRect(0, 0, 640, 900), QColor(100, 160, 235), QColor(225, 238, 250));
    p.fillRect(QRect(0, 900, 640, 60), QColor(150, 140, 130));
    p.setPen(QPen(QColor(110, 90, 80), 2));
    p.setBrush(QColor(150, 60, 50));
    p.drawPolygon(QPolygon({QPoint(236, 100), QPoint(404, 100), QPoint(320, 10)}));
    p.setBrush(QColor(200, 170, 140));
    p.drawRect(250, 100, 140, 800);
    p.setBrush(QColor(90, 110, 150));
    for (int y = 280; y < 780; y += 110) p.drawRect(305, y, 30, 50);
    p.setBrush(QColor(120, 80, 60));
    p.drawRoundedRect(QRect(290, 800, 60, 100), 20, 20);
    p.setRenderHint(QPainter::Antialiasing);
    ClockFace(p, QPointF(320, 180), 56, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor walls[] = {QColor(240, 220, 190), QColor(230, 200, 200), QColor(210, 225, 200)};
    const QColor roofs[] = {QColor(170, 70, 60), QColor(80, 90, 150), QColor(60, 120, 90)};
    for (int i = 0; i < 3; ++i) {
        // Left heights grow 120, 145, 170 towards the tower and right ones fall 170, 145, 120 away
        // from it, with the colours mirrored as well. The inner eaves end at 242 and 404, clear of
        // the walls at 250 and 390.
        House(p, 20 + i * 76, 900, 64, 120 + i * 25, walls[i], roofs[i]);
        House(p, 410 + i * 76, 900, 64, 170 - i * 25, walls[2 - i], roofs[2 - i]);
    }
    p.end();
    image.setPixel(0, 0, kKey);
    return image;
}

// A rounded dark band; its top-left pixel is the key colour, so the corners
// outside the band show the picture.
QImage Panel() {
    QImage image = Blank(640, 130, QColor::fromRgb(kKey));
    QPainter p(&image);
    p.setPen(QPen(QColor(170, 190, 240), 2));
    p.setBrush(QColor(18, 26, 60));
    p.drawRoundedRect(QRect(4, 4, 632, 122), 10, 10);
    return image;
}

QImage Map() {
    QImage image = Blank(640, 480, QColor(214, 196, 150));  // parchment
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The places the script makes clickable: the forest (40, 60)-(300, 220),
    // the lake (340, 60)-(600, 220), the arena (190, 240)-(450, 330).
    p.setPen(QPen(QColor(120, 90, 60), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // An outlined rectangle reaches one pixel past its width and height, so 259 and 159 put the
    // far edges at 299 and 219, just inside the place's limits.
    p.drawRect(40, 60, 259, 159);
    p.drawRect(340, 60, 259, 159);
    p.drawRect(190, 240, 259, 89);
    p.setPen(QPen(QColor(30, 90, 40), 2));
    p.setBrush(QColor(60, 130, 60));
    for (int x = 60; x < 290; x += 36) {
        for (int y = 80; y < 200; y += 40) {
            const QPoint tree[] = {QPoint(x + 14, y), QPoint(x + 28, y + 30), QPoint(x, y + 30)};
            p.drawPolygon(tree, 3);
        }
    }
    p.setPen(QPen(QColor(40, 80, 140), 2));
    p.setBrush(QColor(90, 150, 220));
    p.drawEllipse(QRect(370, 80, 200, 120));
    p.setPen(QPen(QColor(100, 70, 50), 2));
    p.setBrush(QColor(190, 160, 120));
    p.drawEllipse(QRect(250, 250, 140, 70));
    // The parchment colour again, so the inner ellipse looks like a hole and leaves a ring. It has
    // to follow the fill given to Blank above.
    p.setBrush(QColor(214, 196, 150));
    p.drawEllipse(QRect(280, 265, 80, 40));
    return image;
}

QImage Doors() {
    // Flat colours only: the picture doubles as the click picture, where a
    // door's colour tells which one was clicked.
    QImage image = Blank(640, 480, QColor(128, 128, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 360, 640, 120), QColor(96, 96, 96));
    // Doors start at x = 70, 260 and 450, which leaves 70 free at both sides. kDoorColours needs
    // three entries, different from each other and from both greys, or a click could not be told
    // apart.
    for (int i = 0; i < 3; ++i) p.fillRect(QRect(70 + i * 190, 100, 120, 260), QColor::fromRgb(kDoorColours[i]));
    return image;
}

QImage Arena() {
    QImage image = Blank(640, 480, Qt::black);
    QPainter p(&image);
    Sky(p, QRect(0, 0, 640, 300), QColor(60, 40, 40), QColor(200, 120, 80));
    p.fillRect(QRect(0, 300, 640, 180), QColor(170, 140, 100));
    p.setPen(QPen(QColor(90, 70, 50), 2));
    p.setBrush(QColor(140, 110, 80));
    // Eight blocks, 70 wide with gaps of 10, whose feet at y = 300 meet the top of the floor.
    for (int x = 0; x < 640; x += 80) p.drawRect(x, 220, 70, 80);  // the stands
    return image;
}

}  // namespace demo
