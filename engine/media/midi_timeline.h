#pragma once
// The timing of a Standard MIDI File: its length in milliseconds and the
// tick at a given time, from the division and every tempo change. The music
// player needs both (a position to resume from is a time; the synthesizer
// seeks by tick) and the library it uses gives neither.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vr {

class MidiTimeline {
public:
    std::int64_t LengthMs() const { return TickToMs(lengthTicks_); }
    std::int64_t LengthTicks() const { return lengthTicks_; }
    std::int64_t TickToMs(std::int64_t tick) const;
    // The last tick at or before `ms`.
    std::int64_t MsToTick(std::int64_t ms) const;

    // Nullopt when `bytes` is not a MIDI file (no "MThd" header, division
    // 0). A track cut short ends where the bytes end.
    static std::optional<MidiTimeline> Read(std::span<const std::uint8_t> bytes);

private:
    struct Tempo {
        std::int64_t tick;
        double usPerTick;
        double msAt;  // time at `tick`
    };
    std::vector<Tempo> tempos_;  // by tick; the first at tick 0
    std::int64_t lengthTicks_ = 0;
};

}  // namespace vr
