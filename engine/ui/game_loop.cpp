/*
 * Timer timeouts, the queued first tick and manual calls all reach the handler through Fire, where
 * the enabled flag decides.
 */
#include "engine/ui/game_loop.h"

namespace vr::ui {

GameLoop::GameLoop(LoopDriver driver, std::function<void()> onTick, QObject* parent)
    : QObject(parent), driver_(driver), onTick_(std::move(onTick)) {
    timer_.setInterval(kIntervalMs);
    // Precise timing keeps the 50 ms step close to what the scripts assume.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
}

void GameLoop::SetEnabled(bool on) {
    enabled_ = on;
    if (driver_ != LoopDriver::QtTimer) return;
    // Starting an active timer again would restart its interval and delay the next tick.
    if (on && !timer_.isActive()) timer_.start();
    if (!on) timer_.stop();
}

void GameLoop::StartNow() {
    SetEnabled(true);
    firstTickDue_ = true;
    if (driver_ != LoopDriver::QtTimer) return;
    QTimer::singleShot(0, this, [this] {
        if (TakeFirstTick()) Fire();
    });
}

bool GameLoop::TakeFirstTick() {
    const bool due = firstTickDue_ && enabled_;
    // Cleared even while disabled, so two StartNow calls before the event loop runs give one first
    // tick.
    firstTickDue_ = false;
    return due;
}

void GameLoop::Fire() {
    if (enabled_ && onTick_) onTick_();
}

}  // namespace vr::ui
