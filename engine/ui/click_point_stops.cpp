/*
 * Works out the points where a controller's highlight can stop, from click rectangles or from a
 * picture of coloured regions. RectangleStops clips each rectangle to the screen and asks
 * ReachPoint for a point that no earlier rectangle takes, keeping the chain's order. ImageStops
 * flood-fills the picture into regions, picks a pixel inside each large enough one and sorts the
 * results into reading order. Neither keeps state between calls.
 */
#include "engine/ui/click_point_stops.h"

#include "common/platform/text_field.h"

#include <algorithm>
#include <cstdint>

namespace vr::ui {

namespace {

// A ClickArea's right and bottom lie just outside it, while QRect's corner points are inside,
// hence the - 1. An area from 0, 0 to 100, 40 becomes the corners (0, 0) and (99, 39), with its
// centre at (49, 19).
QRect ToRect(const ClickArea& a) { return QRect(QPoint(a.left, a.top), QPoint(a.right - 1, a.bottom - 1)); }

// Whether a click at `p` reaches chain entry `index` (no earlier one holds it).
bool Reaches(const std::vector<tagCLICKPOINTDATA>& chain, std::size_t index, QPoint p) {
    // The first entry holding the point takes the click, so the search ends there even when a
    // later entry, perhaps `index`, holds it too.
    for (std::size_t k = 0; k < chain.size(); ++k) {
        if (chain[k].Area.Contains(p.x(), p.y())) return k == index;
    }
    return false;
}

// A point of `area` a click reaches `index` at: the centre, else the first
// on a grid of 4-pixel steps, else none.
bool ReachPoint(const std::vector<tagCLICKPOINTDATA>& chain, std::size_t index, const QRect& area, QPoint& at) {
    // Leaves `at` untouched when it returns false. The grid runs row by row from the top left
    // corner, so the point found is the topmost, then leftmost, of those tried.
    const QPoint centre = area.center();
    if (Reaches(chain, index, centre)) {
        at = centre;
        return true;
    }
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            if (Reaches(chain, index, QPoint(x, y))) {
                at = QPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<PointStop> RectangleStops(const ClickPointState& points, QSize screen) {
    std::vector<PointStop> stops;
    const auto& chain = points.ClickPointChain;
    const QRect shown(QPoint(0, 0), screen);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Clipping comes first so that the centre is that of the visible part and the stop is
        // always on the screen.
        const QRect area = ToRect(chain[i].Area).intersected(shown);
        if (area.isEmpty()) continue;
        PointStop stop;
        if (!ReachPoint(chain, i, area, stop.At)) continue;
        stop.Area = area;
        stop.Name = std::string(GetText(chain[i].PointName));
        stops.push_back(std::move(stop));
    }
    return stops;
}

std::vector<PointStop> ImageStops(const QImage& picture, QSize screen) {
    std::vector<PointStop> stops;
    const int w = std::min(picture.width(), screen.width());
    const int h = std::min(picture.height(), screen.height());
    if (w <= 0 || h <= 0) return stops;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The mask drops the unused top byte, so pixels compare by red, green and blue alone.
    auto colour = [&](int x, int y) { return reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x] & 0xFFFFFFu; };
    // The region number of each pixel, -1 while it belongs to none. Pixels of regions too small
    // for a stop keep their number as well, so they are not filled again.
    std::vector<std::int32_t> region(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1);
    std::vector<QPoint> pending;
    std::vector<QPoint> members;
    std::int32_t next = 0;
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            if (region[static_cast<std::size_t>(sy) * w + sx] >= 0) continue;
            // One region: a flood fill of its colour.
            const QRgb c = colour(sx, sy);
            members.clear();
            pending.assign(1, QPoint(sx, sy));
            region[static_cast<std::size_t>(sy) * w + sx] = next;
            std::int64_t sumX = 0;
            std::int64_t sumY = 0;
            // An explicit stack instead of recursion: one region can cover the whole picture,
            // which would be too deep for the call stack.
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                members.push_back(p);
                sumX += p.x();
                sumY += p.y();
                const QPoint around[4] = {
                    {p.x() - 1, p.y()}, {p.x() + 1, p.y()}, {p.x(), p.y() - 1}, {p.x(), p.y() + 1}};
                for (const QPoint& q : around) {
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    std::int32_t& mark = region[static_cast<std::size_t>(q.y()) * w + q.x()];
                    if (mark >= 0 || colour(q.x(), q.y()) != c) continue;
                    // Marked when pushed, not when popped, so no pixel enters the stack twice and
                    // the sums count it once.
                    mark = next;
                    pending.push_back(q);
                }
            }
            ++next;
            // A 4 x 4 block, 16 pixels, is just large enough. No colour is left out, so a
            // background of that size gives a stop too.
            if (members.size() < static_cast<std::size_t>(kMinRegionPixels)) continue;
            const auto n = static_cast<std::int64_t>(members.size());
            // The division drops fractions: a 4 x 4 block at the origin has sums of 24, and 24 /
            // 16 gives (1, 1). The centre of a ring or an L shape can lie outside the region, so
            // the member nearest to it is taken below.
            const QPoint centre(static_cast<int>(sumX / n), static_cast<int>(sumY / n));
            PointStop stop;
            std::int64_t best = -1;
            QRect box;
            for (const QPoint& p : members) {
                box |= QRect(p, QSize(1, 1));
                const std::int64_t dx = p.x() - centre.x();
                const std::int64_t dy = p.y() - centre.y();
                const std::int64_t d = dx * dx + dy * dy;
                // The first nearest in reading order, so the choice does not
                // depend on the fill's order.
                const bool earlier = p.y() < stop.At.y() || (p.y() == stop.At.y() && p.x() < stop.At.x());
                if (best < 0 || d < best || (d == best && earlier)) {
                    best = d;
                    stop.At = p;
                }
            }
            stop.Area = box;
            stops.push_back(std::move(stop));
        }
    }
    // Regions are found by their topmost pixel, but their stops may lie much lower, so the order
    // found is not yet reading order. No two stops share a point, as each is a pixel of its own
    // region.
    std::stable_sort(stops.begin(), stops.end(), [](const PointStop& a, const PointStop& b) {
        return a.At.y() != b.At.y() ? a.At.y() < b.At.y() : a.At.x() < b.At.x();
    });
    return stops;
}

}  // namespace vr::ui
