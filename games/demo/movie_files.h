#pragma once
// A writer of the small AVI movies the demo game ships and the tests play,
// encoded through libavcodec and libavformat: MJPEG, MPEG-4 Part 2, MS
// MPEG-4 or Cinepak pictures (and, for the tests of odd sizes, every other
// planar picture format FFmpeg encodes into AVI here), each one plain colour
// (optionally with a white bar that moves across), and 16-bit PCM or IMA
// ADPCM stereo sound.

#include <cstdint>
#include <string>

namespace demo {

enum class MovieCodec { Mjpeg, Mpeg4, MsMpeg4, Cinepak, Ffv1, HuffYuv, UtVideo, Jpeg2000, Wmv2, RawYuv, H264, Vp8 };

// Each codec with a short name (file names, test names) and the sizes its
// encoder takes: widths and heights that are multiples of these steps
// (some encoders refuse to pad 4:2:0 or 4:2:2 pictures, Cinepak works in
// blocks of 4).
struct MovieCodecInfo {
    MovieCodec codec;
    const char* name;
    int widthStep;
    int heightStep;
};
extern const MovieCodecInfo kMovieCodecs[12];
enum class SoundCodec { Pcm, ImaAdpcm };

struct MovieRecipe {
    MovieCodec codec = MovieCodec::Mpeg4;
    int width = 160;
    int height = 120;
    int fps = 10;
    int frames = 10;
    bool sound = true;
    SoundCodec soundCodec = SoundCodec::Pcm;
    int soundRate = 22050;
    bool movingBar = false;
    int framesPerColour = 1;  // pictures in a row that share one colour
    // A moving pattern over the colour, so that every picture costs the
    // decoder about what filmed pictures do (benchmarks).
    bool textured = false;
    // Written in place of the codec's own FourCC (4 characters), to make a
    // file no decoder knows.
    std::string fourcc;
};

// The colour of frame `k`, 0xRRGGBB: strong, and different from frame to frame.
std::uint32_t MovieFrameColour(int k);

// Writes the movie; false with the reason in `error`.
bool WriteMovie(const std::string& path, const MovieRecipe& recipe, std::string& error);

}  // namespace demo
