#pragma once
// The millisecond tick count: unsigned 32-bit, wrapping like the Windows tick
// counter. The player reads it through Clock() so that tests and headless
// play can run on virtual time.

#include <cstdint>

namespace vr {

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary start, modulo 2^32.
    virtual std::uint32_t Now() = 0;
    // Lets at least `ms` milliseconds pass.
    virtual void Sleep(std::uint32_t ms) = 0;
};

// Real time from the steady clock.
class SteadyTickClock final : public TickClock {
public:
    std::uint32_t Now() override;
    void Sleep(std::uint32_t ms) override;
};

// Virtual time that moves only when told to; sleeping advances it.
class ManualTickClock final : public TickClock {
public:
    explicit ManualTickClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t Now() override { return now_; }
    void Sleep(std::uint32_t ms) override { now_ += ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }
    void Set(std::uint32_t value) { now_ = value; }

private:
    std::uint32_t now_;
};

// The clock in use: the steady clock unless one was installed.
TickClock& Clock();

// Installs `clock` as the clock in use (nullptr restores the steady clock).
// The caller keeps it alive while installed.
void InstallClock(TickClock* clock);

// Milliseconds from `start` to `now`, correct across one wrap of the counter.
inline std::uint32_t Elapsed(std::uint32_t start, std::uint32_t now) { return now - start; }

}  // namespace vr
