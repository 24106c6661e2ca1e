#pragma once
// The real audio output: one SDL2_mixer channel for the wave channel and
// FluidSynth rendering the music into the same device through the mixer's
// music hook, so waves and music mix in one stream.
//
// Nothing is opened at start-up: the device opens with the first sound, the
// soundfont loads with the first MIDI file, on a thread of its own, and the
// first notes follow when it has loaded. Without a device (no sound server,
// nothing to open) every call is silent after one warning.
//
// The caller's thread never waits for the audio callback: music requests are
// handed over under a lock that neither side holds for more than the
// handing over, and are carried out by the callback before its next render;
// what the caller reads (playing, position) is what the callback last
// published, through atomics, or what was last asked for while the callback
// has not got to it yet. So a file that makes FluidSynth work for seconds
// in one render stalls the sound, not the game.

#include "engine/media/audio_output.h"
#include "engine/media/fluid_music.h"
#include "engine/media/midi_timeline.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace vr {

class SdlAudio final : public AudioOutput {
public:
    SdlAudio() = default;
    ~SdlAudio() override;

    bool PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) override;
    void StopWave() override;
    bool WavePlaying() override;

    bool OpenMusic(const std::string& file) override;
    void PlayMusic(std::int64_t fromMs, bool loop) override;
    void CloseMusic() override;
    bool MusicOpen() override;
    bool MusicPlaying() override;
    std::int64_t MusicPosition() override;
    std::int64_t MusicLength() override;

    void NameSoundFont(const std::string& file) override;

    void SetVolume(SoundGroup group, int percent) override;
    void SetWaveGroup(SoundGroup group) override;

    bool StartStream() override;
    int StreamRate() override { return rate_; }
    std::size_t QueueStream(const std::int16_t* samples, std::size_t frames) override;
    std::int64_t StreamPlayed() override;
    std::size_t StreamQueued() override;
    void PauseStream(bool paused) override;
    void StopStream() override;

    // The device's sample rate; 0 while it is not open.
    int SampleRate() const { return rate_; }

private:
    enum class Device { Closed, Open, Failed };
    enum class Synth { None, Loading, Ready, Failed };
    struct MusicCommand {
        enum Kind { Open, Play, Close } What = Close;
        std::vector<std::uint8_t> Bytes;       // Open
        std::optional<MidiTimeline> Timeline;  // Open
        std::int64_t FromMs = 0;               // Play
        bool Loop = false;                     // Play
    };

    bool OpenDevice();
    bool StartSynth();
    void LoadSynth(std::string soundfont);
    // Looks at what the loading thread and the callback left for the caller:
    // a soundfont that failed, and with `report` what the callback counted,
    // in one debug-log line (on the music requests, not on every look).
    void CheckMusic(bool report = true);
    void Send(MusicCommand command);
    static void RenderMusic(void* self, std::uint8_t* stream, int bytes);
    void RenderSynth(std::int16_t* samples, int frames);
    void MixStream(std::int16_t* samples, int frames);
    void FreeWave();
    // The wave channel's volume for its group, set in the mixer.
    void ApplyWaveVolume();
    static void ScaleSamples(std::int16_t* samples, int count, int percent);

    Device device_ = Device::Closed;
    int rate_ = 0;
    Mix_Chunk* wave_ = nullptr;
    SoundGroup waveGroup_ = SoundGroup::Effects;
    // Percent per group; read by the audio callback for the music.
    std::array<std::atomic<int>, kSoundGroups> volumes_{kFullVolume, kFullVolume, kFullVolume};

    // The synthesizer: the loading thread's until synth_ is Ready, then the
    // callback's.
    std::thread loader_;
    std::unique_ptr<FluidMusic> music_;
    std::atomic<Synth> synth_{Synth::None};
    std::string namedSoundFont_;
    std::string soundFont_;  // the file loading or loaded

    // Requests from the caller to the callback.
    std::mutex commandLock_;
    std::vector<MusicCommand> commands_;
    std::uint64_t sentGeneration_ = 0;  // under commandLock_: the last request's number

    // What the callback last published.
    std::atomic<std::uint64_t> renderedGeneration_{0};  // the last request it carried out
    std::atomic<std::int64_t> renderedPosition_{0};
    std::atomic<bool> renderedPlaying_{false};
    std::atomic<int> playFailures_{0};

    // The caller's side: what it asked for.
    bool synthReported_ = false;
    std::uint64_t generation_ = 0;
    bool musicOpen_ = false;
    std::int64_t musicLength_ = 0;
    bool askedPlaying_ = false;
    std::int64_t askedPosition_ = 0;

    // The movie's sound: a ring of interleaved stereo frames, between the
    // decoder thread and the audio callback.
    std::mutex streamLock_;
    std::vector<std::int16_t> ring_;
    std::size_t ringHead_ = 0;    // first queued frame
    std::size_t ringFrames_ = 0;  // frames queued
    std::int64_t streamPlayed_ = 0;
    bool streamOn_ = false;
    bool streamPaused_ = false;
};

}  // namespace vr
