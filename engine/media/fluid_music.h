#pragma once
// MIDI music rendered by FluidSynth: a synthesizer with a General MIDI
// soundfont and a player for one file. FluidMusic has no lock of its own:
// the owner calls Start on one thread (a loading thread: the soundfont
// takes about a tenth of a second), then hands the object over to the audio
// callback's thread, which alone calls the rest.
//
// Nothing of FluidSynth's is written to the debug log from those threads
// (the log belongs to the player's thread, and a damaged file can make
// FluidSynth complain about every note): what it says while starting is
// kept for the owner (StartMessages), and while rendering only counted
// (TakeRenderMessages).
//
// The position is the count of frames rendered since the file started (or
// since the position it was started from), so it is exact whatever the
// device's buffer size.

#include "engine/media/midi_timeline.h"
#include "engine/media/peak_limiter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace vr {

class FluidMusic {
public:
    explicit FluidMusic(int sampleRate);
    ~FluidMusic();
    FluidMusic(const FluidMusic&) = delete;
    FluidMusic& operator=(const FluidMusic&) = delete;

    // Makes the synthesizer and loads `soundfont` into it; false when that
    // fails (nothing can play then). Called once, on the first file.
    bool Start(const std::string& soundfont);
    bool Started() const { return synth_ != nullptr; }
    // FluidSynth's warnings and errors while Start ran, a few at most.
    const std::vector<std::string>& StartMessages() const { return startMessages_; }
    // How many warnings and errors FluidSynth gave while rendering, in every
    // FluidMusic, since the last call.
    static std::uint64_t TakeRenderMessages();

    // Takes the file's bytes; false when they are not a MIDI file.
    bool Open(std::vector<std::uint8_t> bytes);
    // The same with its timeline, read by the caller.
    void Open(std::vector<std::uint8_t> bytes, MidiTimeline timeline);
    // False when FluidSynth's player refuses the file (nothing plays then).
    bool Play(std::int64_t fromMs, bool loop);
    void Close();
    bool IsOpen() const { return timeline_.has_value(); }
    bool Playing() const;
    std::int64_t Position() const;
    std::int64_t Length() const { return timeline_ ? timeline_->LengthMs() : 0; }

    // Fills `frames` stereo frames of signed 16-bit samples.
    void Render(std::int16_t* out, int frames);

private:
    bool NewPlayer();
    void DropPlayer();
    // The synthesizer's next frames, through the limiter.
    void Synthesize(std::int16_t* out, int frames);

    int rate_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::string> startMessages_;
    std::optional<MidiTimeline> timeline_;
    bool loop_ = false;
    bool ended_ = false;
    std::int64_t fromMs_ = 0;
    std::int64_t frames_ = 0;  // rendered since fromMs_
    int seekTick_ = -1;        // where the player goes once it has read the file
    PeakLimiter limiter_;
    std::vector<float> scratch_;  // the synthesizer's float frames
};

}  // namespace vr
