/*
 * Hands out one process-wide clock: the installed one, or a steady clock built on first use while
 * none is installed.
 */
#include "clock.h"

#include <chrono>
#include <thread>

namespace vr {

namespace {
TickClock* installed = nullptr;
}

std::uint32_t SteadyTickClock::Now() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The cast keeps the low 32 bits: 4294967296 ms becomes 0, so the count wraps about every 49.7
    // days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void SteadyTickClock::Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::int64_t SteadyTickClock::WallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TickClock& Clock() {
    static SteadyTickClock steady;
    return installed ? *installed : steady;
}

void InstallClock(TickClock* clock) { installed = clock; }

}  // namespace vr
