/*
 * Turns the bytes of a MIDI file into a length in ticks and a list of tempo segments, then
 * converts between ticks and milliseconds with them. Read walks the chunks, and ReadTrack adds
 * each track's tempo changes to one shared list, since a change in one track times the others too.
 * The sorted changes become segments that carry their own start time, so a conversion finds one by
 * binary search and goes on linearly from there. A damaged track keeps what was read before the
 * damage.
 */
#include "engine/media/midi_timeline.h"

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

constexpr std::uint32_t kDefaultUsPerQuarter = 500000;  // 120 beats a minute
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExEscape = 0xF7;

struct TempoChange {
    std::int64_t tick;
    std::uint32_t usPerQuarter;
};

// A cursor over bytes that never reads past their end.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool AtEnd() const { return p_ >= end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
    bool Byte(std::uint8_t& b) {
        if (AtEnd()) return false;
        b = *p_++;
        return true;
    }
    // Compares with what is left before moving, so a huge length from the file cannot push the
    // pointer past the end; on failure the cursor stays put.
    bool Skip(std::size_t n) {
        if (n > Left()) return false;
        p_ += n;
        return true;
    }
    bool Big(int bytes, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            value = value << 8 | b;
        }
        return true;
    }
    // A variable-length quantity: at most four bytes.
    bool VarLen(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // Seven bits a byte, high bits first: 0x81 0x48 gives 1 * 128 + 72 = 200.
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    const std::uint8_t* Here() const { return p_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Reads one track's events; returns the tick its last event is at.
std::int64_t ReadTrack(Reader track, std::vector<TempoChange>& tempos) {
    std::int64_t tick = 0;
    std::int64_t last = 0;
    std::uint8_t running = 0;
    while (!track.AtEnd()) {
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        if (!track.VarLen(delta) || !track.Byte(status)) break;
        tick += delta;
        // Set before the event's body is read, so an event cut short still counts, as does the
        // end-of-track event with the silence before it.
        last = tick;
        if (status == kMetaEvent) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            if (!track.Byte(type) || !track.VarLen(length)) break;
            if (type == kMetaEndOfTrack) break;
            if (type == kMetaTempo && length == 3) {
                std::uint32_t us = 0;
                if (!track.Big(3, us)) break;
                // A zero tempo is dropped, because MsToTick divides by the time per tick.
                if (us > 0) tempos.push_back({tick, us});
            } else if (!track.Skip(length)) {
                break;
            }
        } else if (status == kSysEx || status == kSysExEscape) {
            std::uint32_t length = 0;
            if (!track.VarLen(length) || !track.Skip(length)) break;
        } else {
            std::size_t data = 0;
            // Running status: after 90 3C 40, an event of 3E 40 reuses 0x90, and with 3E already
            // taken only one byte is left to skip.
            if (status < 0x80) {
                if (running == 0) break;  // data without a status: damage
                data = 1;                 // the status byte read was the first data byte
                status = running;
            } else {
                running = status;
            }
            const std::uint8_t kind = status & 0xF0;
            const std::size_t size = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (!track.Skip(size - data)) break;
        }
    }
    return last;
}

}  // namespace

std::optional<MidiTimeline> MidiTimeline::Read(std::span<const std::uint8_t> bytes) {
    Reader file(bytes.data(), bytes.size());
    std::uint32_t magic = 0, headerLength = 0, format = 0, tracks = 0, division = 0;
    // The test for at least 6 must come before headerLength - 6, which is unsigned and would wrap.
    if (!file.Big(4, magic) || magic != 0x4D546864 /* MThd */ || !file.Big(4, headerLength) || headerLength < 6 ||
        !file.Big(2, format) || !file.Big(2, tracks) || !file.Big(2, division) || division == 0 ||
        !file.Skip(headerLength - 6)) {
        return std::nullopt;
    }
    (void)format;
    (void)tracks;  // every MTrk chunk present is read, whatever the count says

    std::vector<TempoChange> changes;
    std::int64_t length = 0;
    while (file.Left() >= 8) {
        std::uint32_t id = 0, size = 0;
        file.Big(4, id);
        file.Big(4, size);
        // A last chunk that claims more than the file holds is cut to what is there.
        const std::size_t take = std::min<std::size_t>(size, file.Left());
        if (id == 0x4D54726B /* MTrk */) length = std::max(length, ReadTrack(Reader(file.Here(), take), changes));
        file.Skip(take);
    }

    MidiTimeline timeline;
    timeline.lengthTicks_ = length;
    if (division & 0x8000) {
        // SMPTE: frames a second (as a negative byte) times ticks a frame; no tempo applies.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int perFrame = static_cast<int>(division & 0xFF);
        const double ticksPerSecond = (fps == 29 ? 29.97 : fps) * perFrame;
        // Zero ticks a frame ends here, before the division below.
        if (ticksPerSecond <= 0) return std::nullopt;
        timeline.tempos_.push_back({0, 1e6 / ticksPerSecond, 0.0});
        return timeline;
    }
    // Stable, so of several changes at one tick the last one read wins below.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    const double perQuarter = static_cast<double>(division);
    timeline.tempos_.push_back({0, kDefaultUsPerQuarter / perQuarter, 0.0});
    // With division 480, a change to 250000 at tick 960 starts at 960 * 1041.67 / 1000 = 1000 ms;
    // tick 1440 is then at 1250 ms.
    for (const TempoChange& change : changes) {
        Tempo& previous = timeline.tempos_.back();
        const double at =
            previous.msAt + static_cast<double>(change.tick - previous.tick) * previous.usPerTick / 1000.0;
        // A change at tick 0 replaces the default tempo this way, and no two segments share a
        // tick.
        if (change.tick == previous.tick) {
            previous.usPerTick = change.usPerQuarter / perQuarter;
        } else {
            timeline.tempos_.push_back({change.tick, change.usPerQuarter / perQuarter, at});
        }
    }
    return timeline;
}

std::int64_t MidiTimeline::TickToMs(std::int64_t tick) const {
    if (tempos_.empty() || tick <= 0) return 0;
    auto it = std::upper_bound(tempos_.begin(), tempos_.end(), tick,
                               [](std::int64_t t, const Tempo& x) { return t < x.tick; });
    // The first segment is at tick 0 and the tick is positive here, so there is a segment before
    // `it`.
    const Tempo& tempo = *std::prev(it);
    return std::llround(tempo.msAt + static_cast<double>(tick - tempo.tick) * tempo.usPerTick / 1000.0);
}

std::int64_t MidiTimeline::MsToTick(std::int64_t ms) const {
    if (tempos_.empty() || ms <= 0) return 0;
    const double at = static_cast<double>(ms);
    auto it = std::upper_bound(tempos_.begin(), tempos_.end(), at, [](double m, const Tempo& x) { return m < x.msAt; });
    const Tempo& tempo = *std::prev(it);
    // The small allowance keeps a time that is exactly a tick's from
    // rounding down to the tick before.
    const auto tick =
        tempo.tick + static_cast<std::int64_t>(std::floor((at - tempo.msAt) * 1000.0 / tempo.usPerTick + 1e-6));
    // A time past the end gives the last tick.
    return std::min(tick, lengthTicks_);
}

}  // namespace vr
