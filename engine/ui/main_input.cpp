// The player's clicks and keys on the main window.

#include "engine/ui/TFormMain.h"
#include "engine/ui/panel_text.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace vr::ui {

// The order of the checks matters: an open backlog takes every button, and the right-button menu
// opens even while input is disabled.
void TFormMain::FormMouseDown(Qt::MouseButton button, QPoint pos) {
    if (BacklogShown()) {
        BacklogClick(button, pos);
        return;
    }
    if (button == Qt::RightButton) {
        pmSys_->popup(QCursor::pos());
        return;
    }
    if (button != Qt::LeftButton || !InputEnabled) return;
    // With choices on the panel, a click above ChoiceTop still counts as an ordinary click.
    if (pos.y() < ChoiceTop || !PanelChoicesShown()) {
        // Click points take the click while they are sensitive; otherwise it
        // acknowledges the text.
        if (Script.ClickPoints.ClickSensitive) {
            Script.CheckMouseDownClickPoint(pos.x(), pos.y());
            FollowClickPoints();
        } else {
            PlayerAdvance();
        }
        return;
    }
    for (std::int32_t k = 0; k <= ChoiceLast; ++k) {
        if (PanelTextHit(Script, kChoiceRecord + k, pos)) {
            // A row without an entry in TargetList takes the click but chooses nothing; a click
            // that misses the rows does not advance the text either.
            if (k < static_cast<std::int32_t>(Script.TargetList.size()))
                TakeChoice(Script.TargetList[static_cast<std::size_t>(k)]);
            return;
        }
    }
}

void TFormMain::FormMouseMove(Qt::MouseButtons, QPoint pos) {
    FollowPointerForMenu();
    if (PanelChoicesShown()) {
        for (std::int32_t k = 0; k <= ChoiceLast; ++k) {
            if (PanelTextHit(Script, kChoiceRecord + k, pos)) {
                // Redrawn only when the row changes. Off the rows the cursor keeps its last place,
                // so Enter can still take that choice.
                if (ChoiceCursor != k) {
                    ChoiceCursor = k;
                    DrawPanelChoices();
                }
                break;
            }
        }
    }
    if (Script.ClickPoints.ClickSensitive) HoverClickPoints(pos);
}

void TFormMain::FormKeyUp(int key) {
    if (!InputEnabled) return;
    if (TextComfortKey(key)) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (PanelChoicesShown()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // A negative cursor means no row is marked yet: Down starts at the first, Up at the
            // last.
            if (ChoiceCursor < 0) {
                ChoiceCursor = key == Qt::Key_Down ? 0 : ChoiceLast;
            } else {
                // The cursor wraps at both ends: with ChoiceLast 2, Down from 2 gives 3 and
                // becomes 0, Up from 0 gives -1 and becomes 2.
                ChoiceCursor += key == Qt::Key_Down ? 1 : -1;
                if (ChoiceCursor > ChoiceLast) ChoiceCursor = 0;
                if (ChoiceCursor < 0) ChoiceCursor = ChoiceLast;
            }
            DrawPanelChoices();
        } else if (enter && ChoiceCursor >= 0 && ChoiceCursor <= ChoiceLast &&
                   ChoiceCursor < static_cast<std::int32_t>(Script.TargetList.size())) {
            TakeChoice(Script.TargetList[static_cast<std::size_t>(ChoiceCursor)]);
        }
        // While choices are shown, Enter never falls through to advancing the text.
        return;
    }
    if (enter) PlayerAdvance();
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
    // The result is not used: the press goes on to Qt either way, and the game acts on the
    // release.
    fullScreenKey_.Swallow(*event);
    QMainWindow::keyPressEvent(event);
}

void TFormMain::keyReleaseEvent(QKeyEvent* event) {
    // Alt+Enter is the full-screen key, not Enter for the game.
    if (fullScreenKey_.Swallow(*event)) return;
    // A held key also sends repeated releases; dropping them makes one long press count once.
    if (event->isAutoRepeat()) return;
    FormKeyUp(event->key());
}

}  // namespace vr::ui
