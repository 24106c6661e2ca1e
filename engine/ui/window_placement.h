#pragma once
// Where the main window may open: a position saved on another set of
// screens (a monitor since unplugged, a smaller resolution) must not leave
// it out of reach.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vr::ui {

// True when at least half of `window` lies on one of `screens`.
bool MostlyOnAScreen(const QRect& window, const QList<QRect>& screens);

// The top-left corner that centres a window of `size` in `area`.
QPoint CentredIn(const QRect& area, const QSize& size);

// False where the window system places every window itself and tells a
// client neither where its windows are nor lets it move them (Wayland). There
// the program moves no window, and keeps the saved places as they were
// rather than overwrite them with positions it cannot know.
bool WindowsCanBePlaced();

}  // namespace vr::ui
