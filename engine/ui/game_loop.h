#pragma once
// The main window's 50 ms game-loop timer. Enabled and disabled as the game
// requires; each firing calls the tick handler. In manual mode no Qt timer
// runs: a driver on virtual time (tests, headless play) calls Fire() itself
// after advancing the clock, and Fire() does nothing while the loop is off.
// A game's first tick comes as soon as the window is up (StartNow), not one
// idle interval later; the ticks after it keep the 50 ms rhythm.

#include <QObject>
#include <QTimer>

#include <functional>

namespace vr::ui {

enum class LoopDriver { QtTimer, Manual };

class GameLoop : public QObject {
public:
    static constexpr int kIntervalMs = 50;

    GameLoop(LoopDriver driver, std::function<void()> onTick, QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enables the loop with a first tick due at once: with the Qt timer it
    // runs when the events queued before it (the window's showing) are done;
    // a manual driver fires it without advancing its clock (TakeFirstTick).
    void StartNow();
    // True once after StartNow, when the next firing is that first tick.
    bool TakeFirstTick();
    LoopDriver Driver() const { return driver_; }

    // One timer firing: runs the handler when the loop is enabled.
    void Fire();

private:
    LoopDriver driver_;
    std::function<void()> onTick_;
    QTimer timer_;
    bool enabled_ = false;
    bool firstTickDue_ = false;
};

}  // namespace vr::ui
