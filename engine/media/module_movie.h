#pragma once
// The program's movie player: the media module's (FfmpegMovie), made when
// the first movie is opened. Until then nothing is open; when the module
// cannot be loaded, Open fails with the reason, as for a file that cannot be
// played.

#include "engine/media/movie_player.h"

#include <memory>

namespace vr {

class MediaModule;

class ModuleMovie final : public MoviePlayer {
public:
    explicit ModuleMovie(MediaModule& module) : module_(module) {}

    bool Open(const std::string& file, std::string& reason) override;
    MovieInfo Info() const override;
    void SetPictureSize(int width, int height) override;
    void Start() override;
    void Pause() override;
    void Resume() override;
    void Close() override;
    MovieState State() const override;
    MovieEvent Poll(QImage& picture) override;
    std::int64_t DroppedPictures() const override;
    std::int64_t LatePictures() const override;

private:
    MediaModule& module_;
    std::unique_ptr<MoviePlayer> real_;
    bool tried_ = false;
};

}  // namespace vr
