/*
 * Tells the shortcut's Return release from the player's by a flag that a fresh press or the final
 * release clears.
 */
#include "engine/ui/shortcut_release.h"

#include <QKeyEvent>

namespace vr::ui {

bool ShortcutRelease::Swallow(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    if (event.type() == QEvent::KeyPress) {
        if (!event.isAutoRepeat()) held_ = false;
        return false;
    }
    if (event.type() != QEvent::KeyRelease) return false;
    // Alt still down is enough without the flag; auto-repeat releases keep the flag for the final
    // one.
    const bool mine = held_ || (event.modifiers() & Qt::AltModifier);
    if (!event.isAutoRepeat()) held_ = false;
    return mine;
}

}  // namespace vr::ui
