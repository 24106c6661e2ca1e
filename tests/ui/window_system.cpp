/*
 * Activation and mouse moves go from a widget to its top-level window's native handle, then the
 * event loop runs so handlers act before the test continues.
 */
#include "tests/ui/window_system.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace vrtest {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void Activate(QWidget* w) {
    QWidget* window = w->window();
    window->activateWindow();
    QCoreApplication::processEvents();
    // Injects only if the ordinary request had no effect; without a native window there is nothing
    // to address.
    if (window->isActiveWindow() || !window->windowHandle()) return;
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
}

void MouseMove(QWidget* w, QPoint pos) {
    QWindow* window = w->window()->windowHandle();
    if (!window) return;
    // A compositor shows a window, at its size, only once it has answered.
    if (!QTest::qWaitForWindowExposed(window)) return;
    // QTest expects window coordinates, so a child at (10, 5) turns pos (2, 3) into (12, 8).
    QTest::mouseMove(window, w->mapTo(w->window(), pos));
    QCoreApplication::processEvents();
}

}  // namespace vrtest
