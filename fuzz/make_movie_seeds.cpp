// Writes the movie seeds of fuzz_movie into the folder given: a few tiny
// AVI files, one for each picture and sound format the demo's encoder
// writes, so that the fuzzer starts inside each decoder; and for every
// picture format, movies of each width and height from 1 to 17 pixels
// (and one odd size above), where the colour conversion's vector code
// once wrote past the end of the picture; and a movie whose first pictures
// do not decode, with seconds of sound before the first that does, which
// the reader once kept all of.

#include "games/demo/movie_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// 8 s of IMA ADPCM sound at one picture a second, the first 7 pictures'
// MJPEG data overwritten.
bool WriteSoundBeforePicture(const std::filesystem::path& folder) {
    demo::MovieRecipe recipe;
    recipe.codec = demo::MovieCodec::Mjpeg;
    recipe.width = 16;
    recipe.height = 16;
    recipe.fps = 1;
    recipe.frames = 8;
    recipe.soundCodec = demo::SoundCodec::ImaAdpcm;
    recipe.soundRate = 8000;
    const auto file = folder / "sound-before-picture.avi";
    std::string error;
    if (!demo::WriteMovie(file.string(), recipe, error)) {
        std::fprintf(stderr, "make_movie_seeds: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t at = bytes.find("movi");
    if (at == std::string::npos) return false;
    at += 4;
    for (int damaged = 0; damaged < 7 && at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = size << 8 | static_cast<unsigned char>(bytes[at + 4 + static_cast<std::size_t>(i)]);
        if (bytes.compare(at, 4, "00dc") == 0) {
            for (std::size_t i = at + 8; i < at + 8 + size && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
            ++damaged;
        }
        at += 8 + size + (size & 1);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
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
    return WriteSmallSizes(folder) && WriteSoundBeforePicture(folder) ? 0 : 1;
}
