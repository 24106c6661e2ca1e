#pragma once
// The movie seam: one movie at a time, opened, started, paused, resumed and
// closed by the main window, which asks it again and again (Poll) for the
// picture due now and learns there that the movie has ended. One real
// implementation (FfmpegMovie: a decoder thread, sound through the audio
// seam's device) and one double on the tick clock (VirtualMovie); nothing
// else in the engine touches FFmpeg's players.
//
// Files are real file-system paths. Nothing here throws.

#include "engine/media/movie_decoder.h"

#include <QImage>

#include <cstdint>
#include <string>

namespace vr {

enum class MovieState {
    Closed,  // nothing open
    Open,    // opened, not started
    Playing,
    Paused,
    Ended,  // played to its end (reported once by Poll), still open
};

// What one Poll found.
enum class MovieEvent {
    None,     // nothing new to show
    Picture,  // a new picture is due: show it now
    Ended,    // the movie has just ended (reported once)
};

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // Closes what is open, then opens `file`. False, with FFmpeg's reason in
    // `reason`, when the file cannot be opened or its pictures not decoded;
    // nothing is open then.
    virtual bool Open(const std::string& file, std::string& reason) = 0;
    // The open movie's own size, length and sound.
    virtual MovieInfo Info() const = 0;
    // The size pictures are delivered at; set between Open and Start.
    virtual void SetPictureSize(int width, int height) = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Stops and closes the movie; any thread of its own has ended on return.
    virtual void Close() = 0;
    virtual MovieState State() const = 0;

    // On the owner's thread, often while the movie plays: `picture` gets the
    // picture due now when there is a new one. Late pictures are skipped.
    virtual MovieEvent Poll(QImage& picture) = 0;

    // Since Start: pictures skipped because they were already late, and
    // pictures handed out more than one frame time after they were due.
    virtual std::int64_t DroppedPictures() const = 0;
    virtual std::int64_t LatePictures() const = 0;
};

// The player in use: the FFmpeg one (loaded when a movie first opens) unless another was installed.
MoviePlayer& Movie();

// Installs `movie` as the player in use (nullptr restores the FFmpeg one).
// The caller keeps it alive while installed.
void InstallMovie(MoviePlayer* movie);

}  // namespace vr
