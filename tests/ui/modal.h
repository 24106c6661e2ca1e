#pragma once
// Acting on a modal dialog from inside its nested event loop: the action
// runs once the dialog named `objectName` is the active modal widget.

#include "tests/ui/qt_app.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vrtest {

// Calls `action` with the dialog when it is up; `*done` tells whether it ran.
inline std::shared_ptr<bool> OnModal(const QString& objectName, std::function<void(QWidget*)> action) {
    auto done = std::make_shared<bool>(false);
    auto* timer = new QTimer(&App());
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, action, done] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != objectName || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        *done = true;
        action(w);
    });
    timer->start(2);
    return done;
}

// Lets events through until `done` is set or `ms` milliseconds have passed;
// gives whether it was set. For windows shown without a nested loop.
inline bool WaitFor(const std::shared_ptr<bool>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!*done && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *done;
}

}  // namespace vrtest
