/*
 * Plays a movie by decoding on one thread and handing out pictures on another. Open readies the
 * decoder and the sound stream, Start launches DecodeLoop, which queues sound and pictures, and
 * Poll asks NowMs for the time and takes the picture due. While the thread runs, the lock guards
 * the picture queue, the stop and end flags and the end time; the sound device, its rate and the
 * movie info are set before it starts and changed only after Close has joined it.
 */
#include "engine/media/ffmpeg_movie.h"

#include "common/platform/clock.h"
#include "engine/media/audio_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vr {

namespace {

constexpr int kChannels = 2;
// How often the decoder thread looks again while the sound stream is full.
constexpr auto kSoundRetry = std::chrono::milliseconds(10);

}  // namespace

FfmpegMovie::~FfmpegMovie() { Close(); }

bool FfmpegMovie::Open(const std::string& file, std::string& reason) {
    Close();
    AudioOutput& audio = Audio();
    // The sound is resampled to the device's rate, so the device opens first.
    const bool sound = audio.StartStream() && audio.StreamRate() > 0;
    soundRate_ = sound ? audio.StreamRate() : 0;
    if (!decoder_.Open(file, soundRate_)) {
        if (sound) audio.StopStream();
        reason = decoder_.Error();
        return false;
    }
    info_ = decoder_.Info();
    if (info_.HasAudio) {
        audio_ = &audio;
    } else if (sound) {
        audio.StopStream();
    }
    state_ = MovieState::Open;
    return true;
}

void FfmpegMovie::SetPictureSize(int width, int height) {
    if (state_ == MovieState::Open) decoder_.SetPictureSize(width, height);
}

void FfmpegMovie::Start() {
    if (state_ != MovieState::Open) return;
    {
        std::lock_guard lock(lock_);
        stop_ = false;
        decodeEnded_ = false;
        endMs_ = 0;
        pictures_.clear();
    }
    clockMs_ = 0;
    anchorMs_ = 0;
    anchorTick_ = Clock().Now();
    soundPlayed_ = 0;
    dropped_ = 0;
    late_ = 0;
    state_ = MovieState::Playing;
    // Started last, so the thread finds the flags and the queue already reset.
    thread_ = std::thread([this] { DecodeLoop(); });
}

void FfmpegMovie::Pause() {
    if (state_ != MovieState::Playing) return;
    // Brings clockMs_ up to date while the state is still Playing; Resume goes on from that value.
    NowMs();
    if (audio_) audio_->PauseStream(true);
    state_ = MovieState::Paused;
}

void FfmpegMovie::Resume() {
    if (state_ != MovieState::Paused) return;
    // The time goes on from where it stood.
    anchorMs_ = clockMs_;
    anchorTick_ = Clock().Now();
    if (audio_) audio_->PauseStream(false);
    state_ = MovieState::Playing;
}

void FfmpegMovie::Close() {
    {
        std::lock_guard lock(lock_);
        // Set under the lock so that a decoder thread about to wait cannot miss it. The join must
        // come before the stream and the decoder it uses are closed.
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (audio_) audio_->StopStream();
    audio_ = nullptr;
    decoder_.Close();
    pictures_.clear();
    info_ = MovieInfo{};
    state_ = MovieState::Closed;
}

void FfmpegMovie::DecodeLoop() {
    for (;;) {
        MovieUnit unit = decoder_.Next();
        if (unit.What == MovieUnit::kEnd) break;
        if (unit.What == MovieUnit::kSound) {
            if (!audio_) continue;
            // Example: 8820 samples at 44100 Hz are 4410 frames, or 100 ms, so a unit at 1000 ends
            // at 1100.
            const std::int64_t end =
                unit.Ms + static_cast<std::int64_t>(unit.Samples.size() / kChannels) * 1000 / soundRate_;
            if (!QueueSound(unit.Samples)) return;
            // Locked only now, because QueueSound takes the same lock itself.
            std::lock_guard lock(lock_);
            endMs_ = std::max(endMs_, end);
            continue;
        }
        std::unique_lock lock(lock_);
        changed_.wait(lock, [this] { return stop_ || pictures_.size() < kQueuedPictures; });
        if (stop_) return;
        endMs_ = std::max(endMs_, unit.Ms + static_cast<std::int64_t>(std::llround(info_.FrameMs)));
        pictures_.push_back(std::move(unit));
    }
    std::lock_guard lock(lock_);
    decodeEnded_ = true;
}

bool FfmpegMovie::QueueSound(const std::vector<std::int16_t>& samples) {
    const std::size_t frames = samples.size() / kChannels;
    std::size_t done = 0;
    for (;;) {
        // Hands over what fits and retries the rest: with 1000 frames and room for 600, the next
        // try starts at sample 1200 with 400 frames left.
        done += audio_->QueueStream(samples.data() + done * kChannels, frames - done);
        if (done >= frames) return true;
        std::unique_lock lock(lock_);
        if (changed_.wait_for(lock, kSoundRetry, [this] { return stop_; })) return false;
    }
}

std::int64_t FfmpegMovie::NowMs() {
    const std::uint32_t tick = Clock().Now();
    std::int64_t ms = anchorMs_ + Elapsed(anchorTick_, tick);
    if (audio_ && state_ == MovieState::Playing) {
        // Tied to the sound each time the device has taken more of it; in
        // between, and once it has run out, the clock carries it on.
        const std::int64_t played = audio_->StreamPlayed();
        if (played != soundPlayed_) {
            soundPlayed_ = played;
            // 88200 frames at 44100 Hz put the time at 2000 ms. With no new frames 15 ms later the
            // clock gives 2015, and a sound time of 2010 after that still returns 2015.
            anchorMs_ = played * 1000 / soundRate_;
            anchorTick_ = tick;
            ms = anchorMs_;
        }
    }
    // Never backwards: a picture once due stays due.
    clockMs_ = std::max(clockMs_, ms);
    return clockMs_;
}

MovieEvent FfmpegMovie::Poll(QImage& picture) {
    if (state_ != MovieState::Playing) return MovieEvent::None;
    const std::int64_t now = NowMs();
    std::unique_lock lock(lock_);
    bool taken = false;
    // With pictures at 0, 40, 80 and 120 and the time at 85, the first two are dropped and the one
    // at 80 is shown.
    while (!pictures_.empty() && pictures_.front().Ms <= now) {
        // A picture whose successor is due as well is too late to show.
        if (pictures_.size() >= 2 && pictures_[1].Ms <= now) {
            pictures_.pop_front();
            ++dropped_;
            continue;
        }
        if (static_cast<double>(now - pictures_.front().Ms) > info_.FrameMs) ++late_;
        picture = std::move(pictures_.front().Picture);
        pictures_.pop_front();
        taken = true;
        break;
    }
    if (taken) {
        lock.unlock();
        changed_.notify_all();
        return MovieEvent::Picture;
    }
    // Waiting for endMs_ keeps the last picture up for its full length and lets the remaining
    // sound finish.
    if (decodeEnded_ && pictures_.empty() && now >= endMs_) {
        state_ = MovieState::Ended;
        return MovieEvent::Ended;
    }
    return MovieEvent::None;
}

}  // namespace vr
