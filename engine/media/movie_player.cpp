#include "engine/media/movie_player.h"

#include "engine/media/ffmpeg_movie.h"

namespace vr {

namespace {
MoviePlayer* installed = nullptr;
}  // namespace

MoviePlayer& Movie() {
    if (installed) return *installed;
    static FfmpegMovie ffmpeg;
    return ffmpeg;
}

void InstallMovie(MoviePlayer* movie) { installed = movie; }

}  // namespace vr
