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
    if (on && !timer_.isActive()) timer_.start();
    if (!on) timer_.stop();
}

void GameLoop::Fire() {
    if (enabled_ && onTick_) onTick_();
}

}  // namespace vr::ui
