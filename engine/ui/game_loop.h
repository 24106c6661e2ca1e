#pragma once
// The main window's 50 ms game-loop timer. Enabled and disabled as the game
// requires; each firing calls the tick handler. In manual mode no Qt timer
// runs: a driver on virtual time (tests, headless play) calls Fire() itself
// after advancing the clock, and Fire() does nothing while the loop is off.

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
    LoopDriver Driver() const { return driver_; }

    // One timer firing: runs the handler when the loop is enabled.
    void Fire();

private:
    LoopDriver driver_;
    std::function<void()> onTick_;
    QTimer timer_;
    bool enabled_ = false;
};

}  // namespace vr::ui
