/*
 * Judges whether a window rectangle is still within reach, works out a centred corner, and tells
 * whether the platform allows placement.
 */
#include "engine/ui/window_placement.h"

#include <QGuiApplication>

namespace vr::ui {

namespace {

qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

}  // namespace

bool MostlyOnAScreen(const QRect& window, const QList<QRect>& screens) {
    const qint64 whole = Area(window);
    // Otherwise 0 >= 0 would accept an empty window on the first screen.
    if (whole == 0) return false;
    for (const QRect& screen : screens) {
        // Screens are not added up: a window split 40/30/30 over three fails.
        if (2 * Area(window.intersected(screen)) >= whole) return true;
    }
    return false;
}

QPoint CentredIn(const QRect& area, const QSize& size) {
    return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

bool WindowsCanBePlaced() {
    // "wayland", or "wayland-egl" and the like when chosen by its full name.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace vr::ui
