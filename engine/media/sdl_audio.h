#pragma once
// The real audio output: one SDL2_mixer channel for the wave channel and
// FluidSynth rendering the music into the same device through the mixer's
// music hook, so waves and music mix in one stream.
//
// Nothing is opened at start-up: the device opens with the first sound, the
// soundfont loads with the first MIDI file. Without a device (no sound
// server, nothing to open) every call is silent after one warning.

#include "engine/media/audio_output.h"
#include "engine/media/fluid_music.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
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
    bool OpenDevice();
    bool StartSynth();
    static void RenderMusic(void* self, std::uint8_t* stream, int bytes);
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

    std::mutex musicLock_;  // between the audio callback and the caller's thread
    std::unique_ptr<FluidMusic> music_;
    bool synthFailed_ = false;
    std::string namedSoundFont_;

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
