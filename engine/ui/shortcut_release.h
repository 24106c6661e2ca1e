#pragma once
// Alt+Enter's Return. Its press goes to the full-screen shortcut and never
// reaches a window, but its release does, and with no Alt held when Alt came
// up first. Both windows ask here before they take a Return release as the
// player's Enter.

class QKeyEvent;

namespace vr::ui {

class ShortcutRelease {
public:
    // The shortcut fired on a Return press: that Return's release is its own.
    void Taken() { held_ = true; }
    // Offered every key press and release of the windows that share the
    // shortcut; true when the event is the shortcut's Return and must be
    // ignored. A fresh Return press forgets a release that never came
    // (the window lost the keyboard in between).
    bool Swallow(const QKeyEvent& event);

private:
    bool held_ = false;
};

}  // namespace vr::ui
