#pragma once
// Plays a game through the real player windows on virtual time: while the
// game is busy the clock moves 50 ms and the game loop fires, tick after
// tick; whenever the game waits for the user (a click wait, choices on
// offer, armed click points, an open dialog or confirmation box, a stopped
// game loop) the next action is sent as real Qt input to whichever window
// takes it. Error, information and warning boxes are closed by the driver.
//
// Each step schedules the next one before it acts, so that the run goes on
// inside the nested event loop of any modal window an action or a tick opens.

#include "common/platform/clock.h"
#include "tools/vrtool/run/input_actions.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vr::ui {
class TFormMain;
class TFormSysSelect;
class TFormDataSel;
}  // namespace vr::ui

namespace vrtool {

class Transcript;
class VirtualPad;

struct PlayWindows {
    vr::ui::TFormMain& Main;
    vr::ui::TFormSysSelect& SysSelect;
    vr::ui::TFormDataSel& DataSel;
};

class PlayDriver {
public:
    // `pad`, when given, is the controller the pad and stick actions use;
    // it is read at every tick as well.
    PlayDriver(PlayWindows windows, vr::ManualTickClock& clock, Transcript& transcript, std::vector<Action> actions,
               std::int64_t maxTicks, VirtualPad* pad = nullptr);

    // Schedules the first step; the run goes on in the Qt event loop and
    // leaves it when it ends.
    void Start();
    bool Finished() const { return finished_; }
    // Called when the run ends, after the "end" line (flags are written here).
    std::function<void()> OnEnd;

private:
    void Step();
    void Schedule();
    // A modal window is up: closes a box that needs no answer, notes the
    // save/load dialog and performs a pending slot choice. True when that
    // was this step's work.
    bool ServeModal(QWidget* modal);
    bool WaitsForUser() const;
    void Tick();
    // One loop interval of a "wait" (the rest when less is left).
    void PassTime(bool modalOpen);
    void Perform(const Action& action, QWidget* modal);
    void Finish(const std::string& reason);
    std::string EndReason() const;

    // Input.
    QPoint InView(QPoint game) const;
    void ClickGame(QPoint game, bool right);
    // Turns the mouse wheel over the game screen; > 0 away from the player.
    void TurnWheel(int notches);
    void Choose(const Action& action, QWidget* modal);
    void ChooseSlot(int slot);
    void Answer(bool yes, QWidget* modal, int line);
    void TriggerMenu(const std::string& name, int line);
    // Moves the message window's top-left corner to `to` (screen pixels).
    void DragMsgWindow(QPoint to, int line);
    void Warn(int line, const std::string& what) const;
    void UsePad(const Action& action);
    void LookAtPads();

    PlayWindows w_;
    vr::ManualTickClock& clock_;
    Transcript& transcript_;
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    std::int64_t maxTicks_;
    VirtualPad* pad_;
    std::int64_t ticks_ = 0;
    std::uint32_t waitLeft_ = 0;
    // For each tick or action running (innermost last), the modal window
    // that was up when it began.
    std::vector<QWidget*> busy_;
    bool finished_ = false;
    bool dialogNoted_ = false;
    // A "save N" / "load N" waiting for its dialog to open: the slot, and
    // whether the dialog must be the save one.
    int pendingSlot_ = 0;
    bool pendingSave_ = false;
    int pendingLine_ = 0;
};

}  // namespace vrtool
