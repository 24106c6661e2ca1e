#pragma once
// Where the controller's highlight stops while click points are armed: a
// stop is a point a mouse click would hit, with the area it stands for.
// Rectangles give one stop each, in their chain order, at their centre (or,
// where an earlier rectangle covers the centre, at the first point of their
// own the click would reach); a rectangle wholly covered by earlier ones, or
// off the screen, gives none. A click picture gives one stop for each region
// of one colour (4-connected, at least kMinRegionPixels), at the region's
// pixel nearest its centre of mass, in reading order (top to bottom, then
// left to right).

#include "engine/script/core/click_point_state.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

namespace vr::ui {

struct PointStop {
    QPoint At;         // in game pixels
    QRect Area;        // the rectangle, or the region's bounding box
    std::string Name;  // the rectangle's point name (Shift_JIS); empty for a region
};

inline constexpr int kMinRegionPixels = 16;

std::vector<PointStop> RectangleStops(const ClickPointState& points, QSize screen);
std::vector<PointStop> ImageStops(const QImage& picture, QSize screen);

}  // namespace vr::ui
