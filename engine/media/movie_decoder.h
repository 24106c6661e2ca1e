#pragma once
// One movie file read through FFmpeg (libavformat, libavcodec, libswscale,
// libswresample): pictures scaled to the size they are shown at, in the
// surface format, and sound resampled to signed 16-bit stereo at the audio
// device's rate. It decodes on the caller's thread: the real movie player
// runs it on its decoder thread, the double on the game loop's.
//
// Damaged data is played as far as it decodes: a packet the decoder refuses
// is skipped, and the first read error of the container ends the movie.

#include <QImage>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace vr {

struct MovieInfo {
    int Width = 0;  // the picture's own size
    int Height = 0;
    std::int64_t DurationMs = 0;  // as the container states it; 0 when unknown
    double FrameMs = 0;           // one picture's time
    bool HasAudio = false;        // a sound stream that can be decoded
};

// One piece of the movie in file order.
struct MovieUnit {
    enum Kind { kPicture, kSound, kEnd } What = kEnd;
    std::int64_t Ms = 0;                // when it is due, from the movie's start
    QImage Picture;                     // kPicture
    std::vector<std::int16_t> Samples;  // kSound: interleaved stereo frames
};

class MovieDecoder {
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Opens `file` (a real path) and decodes its first picture, so that a
    // file that opens but cannot be decoded fails here; so does one whose
    // first picture does not come within a few seconds of sound (the sound
    // before it is kept until it comes). `soundRate` 0 leaves the sound out.
    // False with Error() holding the reason (FFmpeg's, where it has one).
    bool Open(const std::string& file, int soundRate);
    // Lets the file go.
    void Close();
    const std::string& Error() const { return error_; }
    const MovieInfo& Info() const { return info_; }

    // The size pictures are delivered at (the picture's own size until set).
    void SetPictureSize(int width, int height);

    // The next picture or piece of sound; kEnd, again and again, once the
    // file is used up or unreadable.
    MovieUnit Next();

private:
    struct Streams;
    MovieUnit Read();
    bool Decode(bool video, MovieUnit& unit);
    bool Convert(bool video, MovieUnit& unit);
    AVFrame* ScaledFrame();
    void Fail(const std::string& what, int code);

    std::unique_ptr<Streams> s_;
    MovieInfo info_;
    std::string error_;
    std::deque<MovieUnit> pending_;  // read while looking for the first picture
    int outWidth_ = 0;
    int outHeight_ = 0;
    int soundRate_ = 0;
    std::int64_t nextPictureMs_ = 0;  // for pictures without a time stamp
    std::int64_t soundFrames_ = 0;    // sound frames delivered
    bool flushed_ = false;
    bool opening_ = false;
    bool ended_ = false;
};

}  // namespace vr
