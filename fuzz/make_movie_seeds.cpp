// Writes the movie seeds of fuzz_movie into the folder given: a few tiny
// AVI files, one for each picture and sound format the demo's encoder
// writes, so that the fuzzer starts inside each decoder; and for every
// picture format, movies of each width and height from 1 to 17 pixels
// (and one odd size above), where the colour conversion's vector code
// once wrote past the end of the picture.

#include "games/demo/movie_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// Two pictures each, no sound: only the sizes matter.
bool WriteSmallSizes(const std::filesystem::path& folder) {
    for (const demo::MovieCodecInfo& codec : demo::kMovieCodecs) {
        std::vector<std::pair<int, int>> sizes;
        for (int k = 1; k <= 17; ++k) sizes.emplace_back(k, 18 - k);
        sizes.emplace_back(33, 21);
        std::vector<std::pair<int, int>> written;
        for (auto [width, height] : sizes) {
            // Rounded up to what the encoder takes.
            width = (width + codec.widthStep - 1) / codec.widthStep * codec.widthStep;
            height = (height + codec.heightStep - 1) / codec.heightStep * codec.heightStep;
            if (std::find(written.begin(), written.end(), std::pair(width, height)) != written.end()) continue;
            written.emplace_back(width, height);
            demo::MovieRecipe recipe;
            recipe.codec = codec.codec;
            recipe.width = width;
            recipe.height = height;
            recipe.frames = 2;
            recipe.sound = false;
            const std::string name = std::string("small-") + codec.name + "-" + std::to_string(width) + "x" +
                                     std::to_string(height) + ".avi";
            std::string error;
            if (!demo::WriteMovie((folder / name).string(), recipe, error)) {
                std::fprintf(stderr, "make_movie_seeds: %s: %s\n", name.c_str(), error.c_str());
                return false;
            }
        }
    }
    return true;
}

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
    return WriteSmallSizes(folder) ? 0 : 1;
}
