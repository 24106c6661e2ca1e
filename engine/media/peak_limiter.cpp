#include "engine/media/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

// The gain comes back up with this time constant.
constexpr double kReleaseSeconds = 0.25;
constexpr float kFullScale = 32767.0f;

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, float ceiling)
    : ceiling_(ceiling), release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {}

void PeakLimiter::Process(const float* in, std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float left = in[2 * i];
        const float right = in[2 * i + 1];
        gain_ += (1.0f - gain_) * release_;
        // No look-ahead: a peak over the ceiling lowers the gain on the
        // frame itself, so no sample ever goes past it.
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (int c = 0; c < 2; ++c) {
            const float s = std::clamp(in[2 * i + c] * gain_, -1.0f, 1.0f);
            out[2 * i + c] = static_cast<std::int16_t>(std::lrint(s * kFullScale));
        }
    }
}

}  // namespace vr
