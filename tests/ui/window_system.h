#pragma once
// What the ui tests need of the window system they run on: Qt's offscreen
// platform, or a Wayland compositor (scripts/weston-run.sh) that places,
// stacks and scales the windows itself.

#include <QPoint>

class QWidget;

namespace vrtest {

// True under a Wayland compositor, which gives a client no window positions.
bool OnWayland();

// Makes the window of `w` the active one, as the user's click on it would.
// A compositor without a seat (weston's headless backend) gives no window
// the keyboard focus: the test then hands in the activation itself, as it
// hands in the mouse and the keys.
void Activate(QWidget* w);

// A mouse move with no button held over `w` at `pos`, delivered through the
// window system as the compositor's pointer would (QTest's widget variant
// moves the cursor instead, which a Wayland client may not do).
void MouseMove(QWidget* w, QPoint pos);

}  // namespace vrtest
