#pragma once
// A writer of the small AVI movies the demo game ships and the tests play,
// encoded through libavcodec and libavformat: MJPEG, MPEG-4 Part 2, MS
// MPEG-4 or Cinepak pictures, each one plain colour (optionally with a
// white bar that moves across), and 16-bit PCM or IMA ADPCM stereo sound.

#include <cstdint>
#include <string>

namespace demo {

enum class MovieCodec { Mjpeg, Mpeg4, MsMpeg4, Cinepak };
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
