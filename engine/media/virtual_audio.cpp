#include "engine/media/virtual_audio.h"

#include "common/platform/clock.h"
#include "common/system/debug_log.h"
#include "engine/media/wave_length.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace vr {

bool VirtualAudio::PlayWave(const std::string& file, WaveMode mode, const std::function<void()>&) {
    wave_.clear();
    waveEnded_ = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    wave_ = file;
    waveMode_ = mode;
    if (mode == WaveMode::Wait) {
        // The device holds the caller for the wave's length; so does the
        // tick clock here, so that a deadline running meanwhile passes as it
        // would with sound. `whileWaiting` is for real time: on the tick
        // clock nothing else is to run in between (a headless driver would
        // act inside the wait).
        Clock().Sleep(WaveLengthMs(file).value_or(0));
        waveEnded_ = true;
    }
    return true;
}

void VirtualAudio::SetVolume(SoundGroup group, int percent) {
    volumes_[static_cast<std::size_t>(group)] = std::clamp(percent, 0, kFullVolume);
}

bool VirtualAudio::OpenMusic(const std::string& file) {
    CloseMusic();
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    timeline_ = MidiTimeline::Read(bytes);
    if (!timeline_) {
        debuglog::Write("MIDI ファイルを読めません：" + file);
        return false;
    }
    music_ = file;
    return true;
}

void VirtualAudio::PlayMusic(std::int64_t fromMs, bool loop) {
    if (!timeline_) return;
    started_ = true;
    loop_ = loop;
    fromMs_ = std::clamp<std::int64_t>(fromMs, 0, timeline_->LengthMs());
    startTick_ = Clock().Now();
}

void VirtualAudio::CloseMusic() {
    timeline_.reset();
    music_.clear();
    started_ = false;
}

std::int64_t VirtualAudio::MusicPosition() {
    if (!timeline_ || !started_) return 0;
    const std::int64_t length = timeline_->LengthMs();
    const std::int64_t at = fromMs_ + Elapsed(startTick_, Clock().Now());
    if (at < length) return at;
    // With a length of 10000 ms, started from 4000 and 8000 ms ago, `at` is 12000: a loop is at
    // 2000, a single run stays at 10000. The length test avoids a modulo by 0.
    return loop_ && length > 0 ? at % length : length;
}

bool VirtualAudio::MusicPlaying() {
    if (!timeline_ || !started_) return false;
    return loop_ || fromMs_ + Elapsed(startTick_, Clock().Now()) < timeline_->LengthMs();
}

}  // namespace vr
