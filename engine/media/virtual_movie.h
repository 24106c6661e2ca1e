#pragma once
// The movie double: the file is decoded for real (so a run shows the real
// pictures and fails on the same files), but on the caller's thread and on
// the tick clock, without sound: a movie lasts its length in virtual time,
// and a run on virtual time shows the same pictures at the same ticks every
// time. Headless play and tests use it.

#include "engine/media/movie_player.h"

namespace vr {

class VirtualMovie final : public MoviePlayer {
public:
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

    // The file last opened (empty after Close) and the size pictures are
    // delivered at.
    const std::string& File() const { return file_; }
    QSize PictureSize() const { return size_; }

private:
    MovieDecoder decoder_;
    MovieInfo info_;
    MovieState state_ = MovieState::Closed;
    std::string file_;
    QSize size_;
    MovieUnit next_;               // the next picture, or the end
    std::int64_t endMs_ = 0;       // where the last picture shown ends
    std::uint32_t startTick_ = 0;  // moved on by the time spent paused
    std::uint32_t pauseTick_ = 0;
    std::int64_t dropped_ = 0;
    std::int64_t late_ = 0;
};

}  // namespace vr
