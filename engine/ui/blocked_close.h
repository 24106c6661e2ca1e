#pragma once
// The window system's close request (the close button, Alt+F4) for a window
// that a modal dialog blocks. Qt drops such a request before the window
// sees any event, so the window could not be closed at all while the
// dialog is up. This watch sees the request first and hands it to the
// window's owner instead, later, from the event loop.
//
// It sits in Qt's window-system event path, of which there is one per
// application: the first watch made holds it until it is destroyed.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vr::ui {

class BlockedCloseWatch {
public:
    // `onBlockedClose` runs (queued) for each close request of `window`'s
    // top-level window while another window is modal.
    BlockedCloseWatch(QWidget* window, std::function<void()> onBlockedClose);
    ~BlockedCloseWatch();
    BlockedCloseWatch(const BlockedCloseWatch&) = delete;
    BlockedCloseWatch& operator=(const BlockedCloseWatch&) = delete;

private:
    class Handler;
    std::unique_ptr<Handler> handler_;
};

}  // namespace vr::ui
