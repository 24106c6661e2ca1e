#include "tools/vrtool/run/play_driver.h"

#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/panel_text.h"
#include "engine/ui/window_placement.h"
#include "tools/vrtool/run/frame_files.h"
#include "tools/vrtool/run/transcript.h"
#include "tools/vrtool/run/virtual_pad.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

constexpr std::uint32_t kTickMs = vr::ui::GameLoop::kIntervalMs;

// Makes `window` the active window, as a window manager would once a dialog
// closed or the player clicked it. A Wayland compositor without a seat
// (weston's headless backend) gives no window the focus: the run then hands
// the activation in itself, as it hands in the clicks and keys.
void Activate(QWidget& window) {
    window.activateWindow();
    QApplication::processEvents();
    if (window.isActiveWindow() || !window.windowHandle()) return;
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        window.windowHandle(), Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
}

// Marks a tick or an action as running, with the modal window that was up
// when it began: events it lets through (Qt's input simulation, a wait that
// pumps) must not start more work unless it opened a window of its own.
class Busy {
public:
    explicit Busy(std::vector<QWidget*>& stack) : stack_(stack) { stack_.push_back(QApplication::activeModalWidget()); }
    ~Busy() { stack_.pop_back(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    std::vector<QWidget*>& stack_;
};

// A point of the window's own background (in its shape, on no label), or
// (-1, -1) when it has none: the bottom rows first, where no text lies.
QPoint GripPoint(const QWidget& window) {
    const QRegion shape = window.mask().isEmpty() ? QRegion(window.rect()) : window.mask();
    for (int y = window.height() - 1; y >= 0; --y) {
        for (int x = window.width() / 2; x < window.width(); ++x) {
            if (shape.contains(QPoint(x, y)) && !window.childAt(x, y)) return {x, y};
        }
    }
    return {-1, -1};
}

// The window as drawn, transparent outside its shape.
QImage ShapedShot(QWidget& window) {
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window.mask();
    if (shape.isEmpty()) return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!shape.contains(QPoint(x, y))) row[x] = 0;
        }
    }
    return image;
}

// The file name of the message window's shot: "-msg" before the extension.
std::string MsgShotName(const std::string& file) {
    const std::filesystem::path path(file);
    std::filesystem::path name = path.stem();
    name += "-msg";
    name += path.extension();
    return (path.parent_path() / name).string();
}

// A mouse move with no button held, straight to `widget`. (QTest moves the
// platform cursor instead, and the offscreen platform hands that move to
// whichever top-level window it finds first, not to the modal one.)
void MoveMouse(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void ClosePopup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

PlayDriver::PlayDriver(PlayWindows windows, vr::ManualTickClock& clock, Transcript& transcript,
                       std::vector<Action> actions, std::int64_t maxTicks, VirtualPad* pad)
    : w_(windows),
      clock_(clock),
      transcript_(transcript),
      actions_(std::move(actions)),
      maxTicks_(maxTicks),
      pad_(pad) {}

void PlayDriver::Start() { Schedule(); }

void PlayDriver::Schedule() {
    // A fresh single-shot call each time: a timer whose slot is still running
    // (blocked in a modal window's loop) would not fire again inside it.
    QTimer::singleShot(0, QApplication::instance(), [this] { Step(); });
}

void PlayDriver::Step() {
    if (finished_) return;
    Schedule();
    if (w_.Main.Closing || !w_.Main.isVisible()) {
        Finish("code 5");
        return;
    }
    if (!w_.DataSel.isVisible()) dialogNoted_ = false;
    QWidget* modal = QApplication::activeModalWidget();
    // A tick or an action that lets events through while it works (a wait
    // that pumps, a simulated click) is left to finish; only a modal window
    // it opened is served meanwhile, since that waits for the user.
    if (!busy_.empty() && (!modal || modal == busy_.back())) return;
    if (modal && ServeModal(modal)) return;
    if (waitLeft_ > 0) {
        // The choice window waits for the user without stopping the game
        // loop; every other modal window stops it.
        PassTime(modal != nullptr && modal != &w_.SysSelect);
        return;
    }
    if (modal || WaitsForUser()) {
        if (next_ >= actions_.size()) {
            Finish(EndReason());
            return;
        }
        const Action action = actions_[next_++];
        Busy busy(busy_);
        Perform(action, modal);
        return;
    }
    Tick();
}

bool PlayDriver::ServeModal(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // A question waits for "answer"; any other box is closed here.
        if (box->icon() == QMessageBox::Question) return false;
        QAbstractButton* ok = box->button(QMessageBox::Yes);
        if (!ok && !box->buttons().isEmpty()) ok = box->buttons().front();
        if (ok) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->close();
        }
        return true;
    }
    if (modal == &w_.DataSel) {
        if (!dialogNoted_) {
            dialogNoted_ = true;
            transcript_.DialogOpened(w_.DataSel.SaveMode == 1);
        }
        if (pendingSlot_ > 0) {
            const int slot = pendingSlot_;
            pendingSlot_ = 0;
            if (pendingSave_ != (w_.DataSel.SaveMode == 1)) {
                Warn(pendingLine_, std::string("the open dialog is the ") + (pendingSave_ ? "load" : "save") + " one");
            } else {
                Busy busy(busy_);
                ChooseSlot(slot);
            }
            return true;
        }
    }
    return false;
}

bool PlayDriver::WaitsForUser() const {
    const vr::ui::TFormMain& m = w_.Main;
    const vr::TVrScript& s = m.Script;
    if (!m.Loop().Enabled()) return true;
    // A movie is a click wait, but one that ends by itself: with the input
    // used up, it plays to its end.
    if (s.Requests.AviRequest == vr::kMediaPlaying && next_ >= actions_.size()) return false;
    // In skip mode the game acknowledges its messages itself. So it does
    // with auto-advance, which the player may still act in; with the input
    // used up it goes on by itself.
    if (s.WaitForClick && !m.Skipping && (!m.AutoAdvanceWaits() || next_ < actions_.size())) return true;
    if (m.PanelChoicesShown() || m.WindowChoicesShown()) return true;
    if (s.ClickPoints.ClickSensitive && s.ClickPoints.ClickPointMode != 0) return true;
    return false;
}

void PlayDriver::Tick() {
    if (ticks_ >= maxTicks_) {
        Finish("max-ticks");
        return;
    }
    ++ticks_;
    // The game's first tick comes as its window shows, with no time passed.
    if (!w_.Main.Loop().TakeFirstTick()) clock_.Advance(kTickMs);
    Busy busy(busy_);
    LookAtPads();
    w_.Main.Loop().Fire();
}

void PlayDriver::PassTime(bool modalOpen) {
    const std::uint32_t step = std::min(waitLeft_, kTickMs);
    if (step == kTickMs && !modalOpen && w_.Main.Loop().Enabled()) {
        if (ticks_ >= maxTicks_) {
            Finish("max-ticks");
            return;
        }
        waitLeft_ -= step;
        Tick();
        return;
    }
    // The loop does not run (stopped, or a modal window is up): time passes all the same.
    waitLeft_ -= step;
    clock_.Advance(step);
    LookAtPads();
}

void PlayDriver::LookAtPads() {
    // On virtual time the player's reader runs with the clock: a held
    // direction repeats as the time passes.
    if (pad_) w_.Main.Pads().Poll();
}

void PlayDriver::UsePad(const Action& action) {
    if (!pad_ || !pad_->Attached()) {
        Warn(action.Line, "there is no controller");
        return;
    }
    if (action.Kind == ActionKind::Stick) {
        pad_->Stick(action.X, action.Y);
        return;
    }
    const vr::PadButton button = *vr::PadButtonNamed(action.Text);
    switch (action.Press) {
        case PadPress::Click: pad_->Press(button); break;
        case PadPress::Down: pad_->Hold(button, true); break;
        case PadPress::Up: pad_->Hold(button, false); break;
    }
}

void PlayDriver::Perform(const Action& action, QWidget* modal) {
    // The pop-up menu stays for the menu's items and for the controller, which walks it.
    const bool keepsPopup =
        action.Kind == ActionKind::Menu || action.Kind == ActionKind::Pad || action.Kind == ActionKind::Stick;
    if (!keepsPopup) ClosePopup();
    switch (action.Kind) {
        case ActionKind::Click:
        case ActionKind::RightClick:
            ClickGame(action.HasPoint ? QPoint(action.X, action.Y) : QPoint(320, w_.Main.ChoiceTop / 2),
                      action.Kind == ActionKind::RightClick);
            break;
        case ActionKind::Move: MoveMouse(&w_.Main.View(), InView(QPoint(action.X, action.Y))); break;
        case ActionKind::Key: {
            QWidget* target = modal ? modal : static_cast<QWidget*>(&w_.Main);
            // The message window takes the keys while it is the active window.
            QWidget* msg = &w_.Main.MsgWindow;
            if (!modal && msg->isVisible() && QApplication::activeWindow() == msg) {
                target = msg;
            } else if (!modal && QApplication::activeWindow() != &w_.Main) {
                // Shortcuts reach only the active window; a window manager would
                // have made the main window active again once a dialog closed.
                Activate(w_.Main);
            }
            QTest::keyClick(target, action.Key.key(), action.Key.keyboardModifiers());
            break;
        }
        case ActionKind::Choose: Choose(action, modal); break;
        case ActionKind::Wait: waitLeft_ = static_cast<std::uint32_t>(action.Number); break;
        case ActionKind::Menu: TriggerMenu(action.Text, action.Line); break;
        case ActionKind::Save:
        case ActionKind::Load: {
            const bool save = action.Kind == ActionKind::Save;
            if (action.Number > vr::ui::TFormDataSel::kSlots) {
                Warn(action.Line, "there are " + std::to_string(vr::ui::TFormDataSel::kSlots) + " slots");
                break;
            }
            pendingSlot_ = action.Number;
            pendingSave_ = save;
            pendingLine_ = action.Line;
            if (modal == &w_.DataSel) {
                ServeModal(modal);
            } else if (modal) {
                pendingSlot_ = 0;
                Warn(action.Line, "another window waits for an answer");
            } else {
                // No dialog open: the menu opens it, and the next step arms the slot in it.
                TriggerMenu(save ? "mnuSave" : "mnuLoad", action.Line);
                if (!w_.DataSel.isVisible()) pendingSlot_ = 0;
            }
            break;
        }
        case ActionKind::Answer: Answer(action.Yes, modal, action.Line); break;
        case ActionKind::Close:
            // What the window manager does for the close button or Alt+F4: the
            // window in front is asked to close, a modal one if it is up.
            (modal ? modal : static_cast<QWidget*>(&w_.Main))->close();
            break;
        case ActionKind::Shot:
            if (!SavePng(w_.Main.View().Frame(), action.Text)) Warn(action.Line, "cannot write '" + action.Text + "'");
            if (w_.Main.WindowMode()) {
                // The message window as the player sees it, beside the screen.
                const std::string file = MsgShotName(action.Text);
                if (!SavePng(ShapedShot(w_.Main.MsgWindow), file)) Warn(action.Line, "cannot write '" + file + "'");
            }
            break;
        case ActionKind::Drag: DragMsgWindow(QPoint(action.X, action.Y), action.Line); break;
        case ActionKind::Wheel: TurnWheel(action.Number); break;
        case ActionKind::Toggle: TriggerMenu(action.Text, action.Line); break;
        case ActionKind::Pad:
        case ActionKind::Stick: UsePad(action); break;
        case ActionKind::Autoload:
            // The submenu's item N, newest first, as the player picks it.
            if (action.Number > vr::persist::kAutosaveCount) {
                Warn(action.Line, "there are " + std::to_string(vr::persist::kAutosaveCount) + " autosaves");
            } else if (modal) {
                Warn(action.Line, "another window waits for an answer");
            } else {
                TriggerMenu("mnuAutoload" + std::to_string(action.Number), action.Line);
            }
            break;
    }
}

QPoint PlayDriver::InView(QPoint game) const {
    const QRect r = w_.Main.View().PictureRect();
    return QPoint(r.left() + game.x() * r.width() / 640, r.top() + game.y() * r.height() / 480);
}

void PlayDriver::ClickGame(QPoint game, bool right) {
    // Sent straight to the view: QTest takes the point (0, 0) for the
    // widget's centre.
    QWidget* view = &w_.Main.View();
    const QPoint at = InView(game);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

void PlayDriver::TurnWheel(int notches) {
    // Over the middle of the game screen, as a player scrolls.
    QWidget* view = &w_.Main.View();
    const QPoint at = InView(QPoint(320, 240));
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
}

void PlayDriver::Choose(const Action& action, QWidget* modal) {
    const int n = action.Number;
    if (modal == &w_.SysSelect) {
        if (n > vr::ui::TFormSysSelect::kLabels || w_.SysSelect.Label(n)->isHidden()) {
            Warn(action.Line, "the choice window has no choice " + std::to_string(n));
            return;
        }
        // The click takes the label the mouse last moved over.
        QWidget* label = w_.SysSelect.Label(n);
        const QPoint at(std::min(3, label->width() - 1), label->height() / 2);
        MoveMouse(label, at);
        QTest::mouseClick(label, Qt::LeftButton, {}, at);
        return;
    }
    const vr::TVrScript& s = w_.Main.Script;
    if (!modal && w_.Main.WindowChoicesShown()) {
        QLabel* label = w_.Main.MsgWindow.Label(n);
        if (!label || label->isHidden()) {
            Warn(action.Line, "the message window has no choice " + std::to_string(n));
            return;
        }
        const QPoint at(std::min(3, label->width() - 1), label->height() / 2);
        MoveMouse(label, at);
        QTest::mouseClick(label, Qt::LeftButton, {}, at);
        return;
    }
    const bool panel = !modal && w_.Main.PanelChoicesShown();
    QPoint centre;
    if (!panel) {
        Warn(action.Line, "no choices on offer");
    } else if (static_cast<std::size_t>(n) > s.Choices.SelectList.size() ||
               !vr::ui::PanelTextCentre(s, vr::ui::kChoiceRecord + n - 1, centre)) {
        Warn(action.Line, "the panel has no choice " + std::to_string(n));
    } else {
        ClickGame(centre, false);
    }
}

void PlayDriver::ChooseSlot(int slot) {
    // Arm the slot, then confirm.
    MoveMouse(w_.DataSel.Label(slot), QPoint(5, 5));
    QTest::mouseClick(w_.DataSel.Label(slot), Qt::LeftButton, {}, QPoint(5, 5));
    auto* apply = w_.DataSel.findChild<QToolButton*>("sbApply");
    if (!apply || !apply->isEnabled()) {
        Warn(pendingLine_, "slot " + std::to_string(slot) + " cannot be chosen here");
        return;
    }
    QTest::mouseClick(apply, Qt::LeftButton);
}

void PlayDriver::Answer(bool yes, QWidget* modal, int line) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || box->icon() != QMessageBox::Question) {
        Warn(line, "no question to answer");
        return;
    }
    if (QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No)) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void PlayDriver::TriggerMenu(const std::string& name, int line) {
    QAction* action = w_.Main.MenuAction(QString::fromStdString(name));
    ClosePopup();
    if (!action) {
        Warn(line, "no menu item '" + name + "'");
    } else if (!action->isEnabled()) {
        Warn(line, "the menu item '" + name + "' is disabled");
    } else {
        action->trigger();
    }
}

void PlayDriver::DragMsgWindow(QPoint to, int line) {
    vr::ui::TFormMsg& window = w_.Main.MsgWindow;
    if (!window.isVisible()) {
        Warn(line, "the message window is not shown");
        return;
    }
    // Shift and the left button held on the window's background, as a
    // player drags it; the pointer moves by as much as the window must.
    const QPoint grip = GripPoint(window);
    if (grip.x() < 0) {
        Warn(line, "the message window has no background to hold");
        return;
    }
    const QPoint target = grip + (to - window.pos());
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::ShiftModifier);
        QApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip, Qt::NoButton, Qt::LeftButton);
    // The window has moved under the pointer: positions are its own again.
    const QPoint global = window.mapToGlobal(grip) + (target - grip);
    QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(&window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, window.mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier);
    QApplication::sendEvent(&window, &release);
    // Where windows cannot be placed the compositor moves them, from the
    // press, and tells no one where to: the run cannot check the place.
    if (vr::ui::WindowsCanBePlaced() && window.pos() != to) {
        Warn(line, "the message window did not move to " + std::to_string(to.x()) + " " + std::to_string(to.y()));
    }
}

void PlayDriver::Warn(int line, const std::string& what) const {
    std::cerr << "vrtool run: input line " << line << ": " << what << '\n';
}

std::string PlayDriver::EndReason() const {
    const std::int32_t code = w_.Main.LastTickCode;
    if (!QApplication::activeModalWidget() && !w_.Main.Loop().Enabled() &&
        (code == vr::kTickNoSection || code == vr::kTickEndGame)) {
        return "code " + std::to_string(code);
    }
    return "idle";
}

void PlayDriver::Finish(const std::string& reason) {
    finished_ = true;
    transcript_.End(reason);
    if (OnEnd) OnEnd();
    // Leaves every event loop, modal ones included; none starts again.
    QCoreApplication::exit(0);
}

}  // namespace vrtool
