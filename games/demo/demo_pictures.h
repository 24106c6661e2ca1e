#pragma once
// The demo game's pictures, drawn with QPainter. Sprites and frames are
// drawn on the key colour (their top-left pixel), so only the figure shows.

#include <QImage>

namespace demo {

// The key colour of every sprite: pure magenta, used by nothing else.
inline constexpr QRgb kKey = 0xFFFF00FF;

// Screen-sized backgrounds (640 x 480).
QImage Title();
QImage Hill();
QImage Evening();
QImage Town();

// The title logo and the two characters.
QImage Logo();
QImage Mio();
QImage Ren();

// Animation frames, cut from the background they stand on so that each
// frame covers the one before. Frame 0..3.
inline constexpr int kMillX = 400, kMillY = 120;  // where the windmill stands on Hill()
QImage MillFrame(const QImage& hill, int frame);
inline constexpr int kClockX = 270, kClockY = 20;  // the clock face of the tower on Town()
QImage ClockFrame(const QImage& town, int frame);

// Pictures twice the screen's height, for scrolling.
QImage Tree();
QImage Tower();

// The battle demo (640 x 480): a map of three places, the wall of three
// doors whose pure colours (kDoorColours) answer clicks, and the arena.
QImage Map();
inline constexpr QRgb kDoorColours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};  // red, lime, blue
QImage Doors();
QImage Arena();

// The message panel (640 x 130).
QImage Panel();

}  // namespace demo
