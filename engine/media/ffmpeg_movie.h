#pragma once
// The real movie player: a decoder thread reads the file through
// MovieDecoder and keeps a few pictures ready in a small queue; sound goes
// into the audio seam's movie stream. The owner's thread only takes the
// picture due now (Poll). The time is the sound's, by the frames the device
// has played, when the movie has sound that plays; otherwise, and after the
// sound has run out, the tick clock's. A picture whose successor is already
// due is skipped, so a slow machine drops pictures instead of falling behind.

#include "engine/media/movie_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vr {

class AudioOutput;

class FfmpegMovie final : public MoviePlayer {
public:
    FfmpegMovie() = default;
    ~FfmpegMovie() override;
    FfmpegMovie(const FfmpegMovie&) = delete;
    FfmpegMovie& operator=(const FfmpegMovie&) = delete;

    bool Open(const std::string& file, std::string& reason) override;
    MovieInfo Info() const override { return info_; }
    void SetPictureSize(int width, int height) override;
    void Start() override;
    void Pause() override;
    void Resume() override;
    void Close() override;
    MovieState State() const override { return state_; }
    MovieEvent Poll(QImage& picture) override;
    std::int64_t DroppedPictures() const override { return dropped_; }
    std::int64_t LatePictures() const override { return late_; }

    // Pictures decoded ahead of time, at most.
    static constexpr std::size_t kQueuedPictures = 4;

private:
    void DecodeLoop();
    bool QueueSound(const std::vector<std::int16_t>& samples);
    std::int64_t NowMs();

    // Owner's thread. The decoder belongs to the decoder thread while it runs.
    MovieDecoder decoder_;
    MovieInfo info_;
    MovieState state_ = MovieState::Closed;
    AudioOutput* audio_ = nullptr;  // the device the sound goes to, when it has sound
    int soundRate_ = 0;
    std::thread thread_;

    // The movie's time: the last reading, and where the clock was tied to it.
    std::int64_t clockMs_ = 0;
    std::uint32_t anchorTick_ = 0;
    std::int64_t anchorMs_ = 0;
    std::int64_t soundPlayed_ = 0;
    std::int64_t dropped_ = 0;
    std::int64_t late_ = 0;

    // Between the two threads.
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<MovieUnit> pictures_;
    bool stop_ = false;
    bool decodeEnded_ = false;
    std::int64_t endMs_ = 0;  // where the last picture or sound decoded ends
};

}  // namespace vr
