#pragma once
// The program's audio output: the media module's (SdlAudio), made the first
// time a sound needs the device: a wave played, music opened, the movie's
// stream started. Until then it answers from what it remembers (volumes,
// the wave group, the soundfont's name; nothing playing, nothing open) and
// hands that on when the real output is made. When the module cannot be
// loaded it stays silent: those calls give false, as for a file that cannot
// be played.

#include "engine/media/audio_output.h"

#include <array>
#include <memory>
#include <optional>

namespace vr {

class MediaModule;

class ModuleAudio final : public AudioOutput {
public:
    explicit ModuleAudio(MediaModule& module) : module_(module) {}

    bool PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) override;
    void StopWave() override;
    bool WavePlaying() override;

    void SetVolume(SoundGroup group, int percent) override;
    void SetWaveGroup(SoundGroup group) override;

    bool OpenMusic(const std::string& file) override;
    void PlayMusic(std::int64_t fromMs, bool loop) override;
    void CloseMusic() override;
    bool MusicOpen() override;
    bool MusicPlaying() override;
    std::int64_t MusicPosition() override;
    std::int64_t MusicLength() override;

    void NameSoundFont(const std::string& file) override;

    bool StartStream() override;
    int StreamRate() override;
    std::size_t QueueStream(const std::int16_t* samples, std::size_t frames) override;
    std::int64_t StreamPlayed() override;
    std::size_t StreamQueued() override;
    void PauseStream(bool paused) override;
    void StopStream() override;

private:
    // The real output, made on the first call; nullptr when it cannot be.
    AudioOutput* Real();

    MediaModule& module_;
    // Made on the owner's thread before any other thread uses the output
    // (the movie's decoder thread starts after StartStream), and kept.
    std::unique_ptr<AudioOutput> real_;
    bool tried_ = false;

    // What was set before the real output existed.
    std::array<std::optional<int>, kSoundGroups> volumes_;
    std::optional<SoundGroup> waveGroup_;
    std::optional<std::string> soundFont_;
};

}  // namespace vr
