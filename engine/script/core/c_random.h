#pragma once
// The C library's rand() of the original player, so that random values do not
// depend on the C library the engine is built with: a linear congruential
// generator, state = state * 22695477 + 1, output = bits 16 to 30 of the state.

#include <cstdint>

namespace vr {

class CRandom {
public:
    void Seed(std::uint32_t seed) { state_ = seed; }
    // 0 .. 32767.
    std::int32_t Next() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};

}  // namespace vr
