// The game controllers on the main window: each button does what a click
// or a key does where the player is (the pop-up menu, a message box, the
// choice window, the save/load dialog, the backlog, the game), and the
// D-pad and the stick move a highlight over whatever can be taken there.
// Nothing here reaches the game but through the paths the mouse and the
// keys take, so a game played by pad is the game played by mouse.

#include "common/platform/sjis.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/click_point_stops.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace vr::ui {

namespace {

constexpr QSize kGameScreen{640, 480};

// Up and left step back, down and right step on.
int StepOf(PadButton button) { return button == PadButton::DpadUp || button == PadButton::DpadLeft ? -1 : 1; }

std::string Caption(const QString& text) {
    QString plain = text;
    plain.remove('&');
    return plain.toStdString();
}

void SendKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A message box's buttons in their visual order: rows, then left to right.
std::vector<QAbstractButton*> ButtonsInOrder(QMessageBox& box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box.buttons()) {
        if (b->isVisible() && b->isEnabled()) buttons.push_back(b);
    }
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        const QPoint pa = a->mapTo(&box, QPoint(0, 0));
        const QPoint pb = b->mapTo(&box, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return buttons;
}

}  // namespace

void TFormMain::ConnectPads() {
    pads_->onPress = [this](PadButton button) { PadPressed(button); };
    pads_->onRelease = [this](PadButton button) { PadReleased(button); };
    pads_->onAdded = [this](const std::string& name) {
        if (Script.Observer) Script.Observer->PadConnected(name);
    };
    pads_->onRemoved = [this] {
        if (Script.Observer) Script.Observer->PadRemoved();
    };
}

void TFormMain::StartPads(std::unique_ptr<PadReader> reader) {
    if (Closing) return;
    pads_->Start(std::move(reader));
}

bool TFormMain::PadsConnected() const { return pads_->Connected() > 0; }

void TFormMain::PadHighlighted(const std::string& kind, const std::string& what) {
    if (Script.Observer) Script.Observer->Highlighted(kind, what);
}

void TFormMain::PadPressed(PadButton button) {
    if (Closing) return;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        PadInMenu(*menu, button);
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        PadInMessageBox(*box, button);
        return;
    }
    if (modal && modal == sysSelect_) {
        if (IsDirection(button)) {
            sysSelect_->StepHighlight(StepOf(button));
            PadHighlighted("choice", std::to_string(sysSelect_->CurrentChoice));
        } else if (button == PadButton::A && !sysSelect_->TakeHighlighted()) {
            sysSelect_->HighlightFirst();
            PadHighlighted("choice", std::to_string(sysSelect_->CurrentChoice));
        }
        // The choice window has no cancel, nor anything behind it to reach.
        return;
    }
    if (modal && modal == dataSel_) {
        if (IsDirection(button)) {
            dataSel_->PadMove(StepOf(button));
        } else if (button == PadButton::A) {
            dataSel_->PadAccept();
        } else if (button == PadButton::B) {
            dataSel_->PadBack();
        }
        return;
    }
    // Any other dialog (the game folder's) is left to its own keys.
    if (modal) return;
    PadInGame(button);
}

void TFormMain::PadReleased(PadButton button) {
    if (button != PadButton::LeftShoulder || !padSkipHeld_) return;
    padSkipHeld_ = false;
    comfort_.SkipReadHeld = false;
    if (Skipping) mnuSkipStopClick();
}

void TFormMain::PadInGame(PadButton button) {
    switch (button) {
        case PadButton::A: PadAccept(); return;
        case PadButton::B:
            // A right click: the backlog closes, elsewhere the pop-up menu opens.
            if (BacklogShown()) {
                CloseBacklog();
            } else {
                OpenPopupByPad();
            }
            return;
        case PadButton::Start:
            if (!BacklogShown()) OpenPopupByPad();
            return;
        case PadButton::X: FormKeyUp(Qt::Key_A); return;
        case PadButton::Y: FormKeyUp(BacklogShown() ? Qt::Key_Escape : Qt::Key_PageUp); return;
        case PadButton::Back:
            if (QAction* shot = MenuAction("mnuScreenshot"); shot && shot->isEnabled()) shot->trigger();
            return;
        case PadButton::RightShoulder:
            if (Skipping) {
                mnuSkipStopClick();
            } else {
                mnuSkipStartClick();
            }
            return;
        case PadButton::LeftShoulder:
            // Held: skipping, which stops at text never read.
            if (Skipping || padSkipHeld_) return;
            mnuSkipStartClick();
            padSkipHeld_ = Skipping;
            comfort_.SkipReadHeld = Skipping;
            return;
        default: PadMove(button); return;
    }
}

void TFormMain::PadAccept() {
    if (BacklogShown() || !InputEnabled) {
        FormKeyUp(Qt::Key_Return);
        return;
    }
    if (PanelChoicesShown()) {
        if (ChoiceCursor < 0) {
            PadMove(PadButton::DpadDown);
        } else {
            FormKeyUp(Qt::Key_Return);
        }
        return;
    }
    if (WindowChoicesShown()) {
        if (MsgWindow.HighlightedLine() < 1) {
            PadMove(PadButton::DpadDown);
        } else {
            MsgWindow.TakeHighlighted();
        }
        return;
    }
    if (Script.ClickPoints.ClickSensitive && Script.ClickPoints.ClickPointMode != kClickPointsNone) {
        const std::vector<PointStop> stops = PadPointStops();
        if (padStop_ < 0 || padStop_ >= static_cast<int>(stops.size())) {
            PadHighlightStop(0);
            return;
        }
        // A click on the highlighted stop.
        FormMouseDown(Qt::LeftButton, stops[static_cast<std::size_t>(padStop_)].At);
        return;
    }
    FormKeyUp(Qt::Key_Return);
}

void TFormMain::PadMove(PadButton button) {
    if (!InputEnabled) return;
    const int step = StepOf(button);
    if (BacklogShown()) {
        FormKeyUp(step < 0 ? Qt::Key_Up : Qt::Key_Down);
        return;
    }
    if (PanelChoicesShown()) {
        FormKeyUp(step < 0 ? Qt::Key_Up : Qt::Key_Down);
        PadHighlighted("choice", std::to_string(ChoiceCursor + 1));
        return;
    }
    if (WindowChoicesShown()) {
        MsgWindow.StepHighlight(step);
        PadHighlighted("choice", std::to_string(MsgWindow.HighlightedLine()));
        return;
    }
    if (Script.ClickPoints.ClickSensitive && Script.ClickPoints.ClickPointMode != kClickPointsNone) {
        const int count = static_cast<int>(PadPointStops().size());
        if (count == 0) return;
        const int next = padStop_ < 0 ? (step > 0 ? 0 : count - 1) : (padStop_ + step + count) % count;
        PadHighlightStop(next);
    }
}

std::vector<PointStop> TFormMain::PadPointStops() const {
    if (Script.ClickPoints.ClickPointMode == kClickPointsImage) return ImageStops(Script.ClickPointImage, kGameScreen);
    return RectangleStops(Script.ClickPoints, kGameScreen);
}

void TFormMain::PadHighlightStop(int index) {
    const std::vector<PointStop> stops = PadPointStops();
    if (index < 0 || index >= static_cast<int>(stops.size())) return;
    padStop_ = index;
    const PointStop& stop = stops[static_cast<std::size_t>(index)];
    view_->SetHighlight(Script.ClickPoints.ClickPointMode == kClickPointsImage
                            ? QRect(stop.At - QPoint(12, 12), QSize(25, 25))
                            : stop.Area);
    // What the mouse over the stop shows: the name, the hand.
    HoverClickPoints(stop.At);
    const std::string place = "(" + std::to_string(stop.At.x()) + ", " + std::to_string(stop.At.y()) + ")";
    PadHighlighted("point", stop.Name.empty() ? place : sjis::ToUtf8(stop.Name));
}

void TFormMain::PadPointsChanged(bool armed) {
    padStop_ = -1;
    view_->SetHighlight(QRect());
    if (armed && PadsConnected()) PadHighlightStop(0);
}

void TFormMain::PadChoicesOffered() {
    if (!PadsConnected()) return;
    // A timed choice's default first, else the first.
    const ChoiceState& c = Script.Choices;
    const int first = c.SelectMode == kSelectTimed && c.SelectDefault >= 0 ? c.SelectDefault : 0;
    if (windowMode_) {
        MsgWindow.SetHighlight(first + 1);
        if (MsgWindow.HighlightedLine() < 1) MsgWindow.SetHighlight(1);
        PadHighlighted("choice", std::to_string(MsgWindow.HighlightedLine()));
        return;
    }
    ChoiceCursor = std::min(first, ChoiceLast);
    DrawPanelChoices();
    PadHighlighted("choice", std::to_string(ChoiceCursor + 1));
}

void TFormMain::PadDialogShown(QWidget* dialog) {
    if (!PadsConnected()) return;
    if (dialog == sysSelect_) {
        sysSelect_->HighlightFirst();
    } else if (dialog == dataSel_) {
        dataSel_->PadStart();
    }
}

void TFormMain::OpenPopupByPad() {
    const QRect picture = view_->PictureRect();
    pmSys_->popup(view_->mapToGlobal(picture.topLeft() + QPoint(picture.width() / 4, picture.height() / 4)));
    // Down, as on the keyboard, takes the first item without opening its submenu.
    SendKey(pmSys_, Qt::Key_Down);
    if (QAction* active = pmSys_->activeAction()) PadHighlighted("item", Caption(active->text()));
}

void TFormMain::PadInMenu(QMenu& menu, PadButton button) {
    // The menu's own keys: arrows, Enter, Escape.
    switch (button) {
        case PadButton::DpadUp: SendKey(&menu, Qt::Key_Up); break;
        case PadButton::DpadDown: SendKey(&menu, Qt::Key_Down); break;
        case PadButton::DpadLeft: SendKey(&menu, Qt::Key_Left); break;
        case PadButton::DpadRight: SendKey(&menu, Qt::Key_Right); break;
        case PadButton::A: SendKey(&menu, Qt::Key_Return); break;
        case PadButton::B:
            // As Escape: this menu goes, a submenu's parent stays.
            menu.close();
            break;
        case PadButton::Start:
            // Closes it whole, submenus and all.
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            return;
        default: return;
    }
    if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (QAction* active = open->activeAction()) PadHighlighted("item", Caption(active->text()));
    }
}

void TFormMain::PadInMessageBox(QMessageBox& box, PadButton button) {
    const std::vector<QAbstractButton*> buttons = ButtonsInOrder(box);
    if (buttons.empty()) return;
    auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    auto focused = std::find(buttons.begin(), buttons.end(), focus);
    if (focused == buttons.end()) {
        focused = std::find(buttons.begin(), buttons.end(), static_cast<QAbstractButton*>(box.defaultButton()));
        if (focused == buttons.end()) focused = buttons.begin();
    }
    if (IsDirection(button)) {
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        const std::ptrdiff_t at = (focused - buttons.begin() + StepOf(button) + n) % n;
        QAbstractButton* next = buttons[static_cast<std::size_t>(at)];
        next->setFocus(Qt::TabFocusReason);
        PadHighlighted("button", Caption(next->text()));
    } else if (button == PadButton::A) {
        (*focused)->click();
    } else if (button == PadButton::B) {
        // Escape: the box's own cancel, when it has one.
        SendKey(&box, Qt::Key_Escape);
    }
}

}  // namespace vr::ui
