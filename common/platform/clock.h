#pragma once
// The millisecond tick count: unsigned 32-bit, wrapping like the Windows tick
// counter, and the wall clock's second. The player reads both through Clock()
// so that tests and headless play run on virtual time: random draws are
// seeded with the wall clock's second, so a virtual wall clock makes them
// repeat exactly.

#include <cstdint>

namespace vr {

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary start, modulo 2^32.
    virtual std::uint32_t Now() = 0;
    // Lets at least `ms` milliseconds pass.
    virtual void Sleep(std::uint32_t ms) = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t WallSeconds() = 0;
};

// Real time from the steady clock.
class SteadyTickClock final : public TickClock {
public:
    std::uint32_t Now() override;
    void Sleep(std::uint32_t ms) override;
    std::int64_t WallSeconds() override;
};

// Virtual time that moves only when told to; sleeping advances it. Its wall
// clock starts at `wallStart` and moves with every Advance and Sleep.
class ManualTickClock final : public TickClock {
public:
    static constexpr std::int64_t kDefaultWallStart = 946684800;  // 2000-01-01 00:00 UTC

    explicit ManualTickClock(std::uint32_t start = 0, std::int64_t wallStart = kDefaultWallStart)
        : now_(start), wallStart_(wallStart) {}
    std::uint32_t Now() override { return now_; }
    void Sleep(std::uint32_t ms) override { Advance(ms); }
    std::int64_t WallSeconds() override { return wallStart_ + static_cast<std::int64_t>(elapsed_ / 1000); }
    void Advance(std::uint32_t ms) {
        now_ += ms;
        elapsed_ += ms;
    }
    // Sets the tick count only; the wall clock stays.
    void Set(std::uint32_t value) { now_ = value; }
    void SetWallStart(std::int64_t seconds) { wallStart_ = seconds; }

private:
    std::uint32_t now_;
    std::int64_t wallStart_;
    std::uint64_t elapsed_ = 0;  // milliseconds advanced, without wrapping
};

// The clock in use: the steady clock unless one was installed.
TickClock& Clock();

// Installs `clock` as the clock in use (nullptr restores the steady clock).
// The caller keeps it alive while installed.
void InstallClock(TickClock* clock);

// Milliseconds from `start` to `now`, correct across one wrap of the counter.
inline std::uint32_t Elapsed(std::uint32_t start, std::uint32_t now) { return now - start; }

}  // namespace vr
