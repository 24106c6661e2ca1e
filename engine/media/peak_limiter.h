#pragma once
// A peak limiter for the synthesizer's output. Music is rendered loud enough
// to sit beside voices and effects; the rare moment where a dense file's
// notes add up past full scale is turned down at once and let back up over
// a fraction of a second, instead of being clipped.

#include <cstdint>

namespace vr {

class PeakLimiter {
public:
    // `ceiling`: the largest sample magnitude let through (1 = full scale).
    PeakLimiter(int sampleRate, float ceiling);

    // Limits `frames` interleaved stereo frames of float samples and writes
    // them to `out` as signed 16-bit samples.
    void Process(const float* in, std::int16_t* out, int frames);

    // The gain now applied (1 when nothing is being limited).
    float Gain() const { return gain_; }

private:
    float ceiling_;
    float release_;  // how much of the way back to 1 the gain goes per frame
    float gain_ = 1.0f;
};

}  // namespace vr
