#pragma once
// The audio double: plays nothing and keeps what it was asked, with the
// music's position on the tick clock, so that a run on virtual time hears
// the same music positions every time. Headless play and tests use it.
// A waited wave holds the caller for its length (from its header) on the
// tick clock and has ended when Wait returns; any other wave counts as
// playing until the next wave or a stop.

#include "engine/media/audio_output.h"
#include "engine/media/midi_timeline.h"

#include <array>
#include <optional>

namespace vr {

class VirtualAudio final : public AudioOutput {
public:
    bool PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) override;
    void StopWave() override { wave_.clear(); }
    bool WavePlaying() override { return !wave_.empty() && !waveEnded_; }

    bool OpenMusic(const std::string& file) override;
    void PlayMusic(std::int64_t fromMs, bool loop) override;
    void CloseMusic() override;
    bool MusicOpen() override { return timeline_.has_value(); }
    bool MusicPlaying() override;
    std::int64_t MusicPosition() override;
    std::int64_t MusicLength() override { return timeline_ ? timeline_->LengthMs() : 0; }

    void NameSoundFont(const std::string& file) override { soundFont_ = file; }

    void SetVolume(SoundGroup group, int percent) override;
    void SetWaveGroup(SoundGroup group) override { waveGroup_ = group; }
    // The volume last set for `group`, and the group of the waves.
    int Volume(SoundGroup group) const { return volumes_[static_cast<std::size_t>(group)]; }
    SoundGroup WaveGroup() const { return waveGroup_; }

    // No device: a movie played through the double keeps time by the clock.
    bool StartStream() override { return false; }
    int StreamRate() override { return 0; }
    std::size_t QueueStream(const std::int16_t*, std::size_t) override { return 0; }
    std::int64_t StreamPlayed() override { return 0; }
    std::size_t StreamQueued() override { return 0; }
    void PauseStream(bool) override {}
    void StopStream() override {}

    // What plays: the wave's file and mode (empty file after a stop; a
    // waited wave's file stays named after it has ended), the
    // open music file and where it was last started from.
    const std::string& Wave() const { return wave_; }
    WaveMode WaveModeNow() const { return waveMode_; }
    const std::string& Music() const { return music_; }
    std::int64_t MusicStartedAt() const { return fromMs_; }
    bool MusicLoops() const { return loop_; }
    const std::string& SoundFont() const { return soundFont_; }

private:
    std::string wave_;
    WaveMode waveMode_ = WaveMode::Once;
    bool waveEnded_ = false;  // a waited wave, played to its end
    std::string music_;
    std::optional<MidiTimeline> timeline_;
    bool started_ = false;
    bool loop_ = false;
    std::int64_t fromMs_ = 0;
    std::uint32_t startTick_ = 0;
    std::string soundFont_;
    std::array<int, kSoundGroups> volumes_{kFullVolume, kFullVolume, kFullVolume};
    SoundGroup waveGroup_ = SoundGroup::Effects;
};

}  // namespace vr
