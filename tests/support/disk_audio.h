#pragma once
// Reading what SDL's disk audio driver wrote: signed 16-bit stereo frames.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace vrtest {

inline constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo on the device

// Frames from byte `from` on with a sample that is not zero.
inline std::size_t SoundingFrames(const std::string& raw, std::size_t from = 0) {
    std::size_t count = 0;
    for (std::size_t i = from - from % kFrameBytes; i + kFrameBytes <= raw.size(); i += kFrameBytes) {
        std::int16_t s[2];
        std::memcpy(s, raw.data() + i, sizeof s);
        if (s[0] != 0 || s[1] != 0) ++count;
    }
    return count;
}

// Waits (real time) until `done` or `limit` has passed.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace vrtest
