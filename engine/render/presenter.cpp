/*
 * Shows the canvas in paced frames: a Flush under a hold leaves only a mark, which the Release
 * that ends the last hold turns into one real Flush.
 */
#include "engine/render/presenter.h"

#include "common/platform/clock.h"
#include "engine/render/blit.h"

namespace vr {

void FramePacer::Wait() {
    TickClock& clock = Clock();
    if (started_ && interval_ > 0) {
        const std::uint32_t elapsed = Elapsed(last_, clock.Now());
        if (elapsed < interval_) clock.Sleep(interval_ - elapsed);
    }
    // Read again after the sleep, so the next interval counts from the end of this wait.
    last_ = clock.Now();
    started_ = true;
}

Presenter::Presenter(int width, int height) : canvas_(NewSurface(width, height)) {}

Presenter::~Presenter() = default;

void Presenter::Flush() {
    if (holds_ > 0) {
        pending_ = true;
        return;
    }
    pacer_.Wait();
    Present(canvas_);
}

void Presenter::Release() {
    if (holds_ > 0) --holds_;
    if (holds_ == 0 && pending_) {
        pending_ = false;
        Flush();
    }
}

}  // namespace vr
