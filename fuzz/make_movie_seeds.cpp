// Writes the movie seeds of fuzz_movie into the folder given: a few tiny
// AVI files, one for each picture and sound format the demo's encoder
// writes, so that the fuzzer starts inside each decoder.

#include "games/demo/movie_files.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Seed {
    const char* name;
    demo::MovieCodec codec;
    bool sound;
    demo::SoundCodec soundCodec;
};

constexpr Seed kSeeds[] = {
    {"mjpeg-pcm.avi", demo::MovieCodec::Mjpeg, true, demo::SoundCodec::Pcm},
    {"mpeg4-adpcm.avi", demo::MovieCodec::Mpeg4, true, demo::SoundCodec::ImaAdpcm},
    {"msmpeg4.avi", demo::MovieCodec::MsMpeg4, false, demo::SoundCodec::Pcm},
    {"cinepak.avi", demo::MovieCodec::Cinepak, false, demo::SoundCodec::Pcm},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_movie_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const Seed& seed : kSeeds) {
        demo::MovieRecipe recipe;
        recipe.codec = seed.codec;
        recipe.width = 16;
        recipe.height = 16;
        recipe.fps = 10;
        recipe.frames = 3;
        recipe.sound = seed.sound;
        recipe.soundCodec = seed.soundCodec;
        recipe.soundRate = 8000;
        recipe.movingBar = true;
        std::string error;
        if (!demo::WriteMovie((folder / seed.name).string(), recipe, error)) {
            std::fprintf(stderr, "make_movie_seeds: %s: %s\n", seed.name, error.c_str());
            return 1;
        }
    }
    return 0;
}
