/*
 * Puts a handler into Qt's window-system event path that picks out close requests for one window
 * while another is modal, and queues the owner's callback for them; other events take Qt's usual
 * route. The destructor unregisters the handler before the unique_ptr frees it, so Qt does not
 * keep a dangling pointer.
 */
#include "engine/ui/blocked_close.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

namespace vr::ui {

class BlockedCloseWatch::Handler final : public QWindowSystemEventHandler {
public:
    Handler(QWidget* window, std::function<void()> onBlockedClose)
        : window_(window), onBlockedClose_(std::move(onBlockedClose)) {}

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Close && Blocked(*event)) {
            // Refused as Qt would refuse it; the owner decides what it means.
            event->eventAccepted = false;
            // The window is the context object: if it is destroyed before the queued call runs,
            // the call is dropped.
            QMetaObject::invokeMethod(window_.data(), onBlockedClose_, Qt::QueuedConnection);
            return true;
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    bool Blocked(QWindowSystemInterfacePrivate::WindowSystemEvent& event) const {
        // The cast is valid only because sendEvent has already tested the event type.
        const QWindow* target = static_cast<QWindowSystemInterfacePrivate::CloseEvent&>(event).window.data();
        const QWindow* modal = QGuiApplication::modalWindow();
        // A close aimed at the modal window itself is not blocked.
        return window_ && target && modal && modal != target && target == window_->window()->windowHandle();
    }

    QPointer<QWidget> window_;
    std::function<void()> onBlockedClose_;
};

BlockedCloseWatch::BlockedCloseWatch(QWidget* window, std::function<void()> onBlockedClose)
    : handler_(std::make_unique<Handler>(window, std::move(onBlockedClose))) {
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(handler_.get());
}

BlockedCloseWatch::~BlockedCloseWatch() {
    // Only removes it when it is the one installed.
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(handler_.get());
}

}  // namespace vr::ui
