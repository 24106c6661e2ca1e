// Writes the demo game's movie into the game folder given: mov/op.avi,
// three seconds of MPEG-4 Part 2 pictures (320 x 240, 15 frames a second, a
// white bar crossing a colour that changes each second) with 16-bit PCM
// stereo sound.

#include "movie_files.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_movie GAME_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "mov";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    demo::MovieRecipe recipe;
    recipe.codec = demo::MovieCodec::Mpeg4;
    recipe.width = 320;
    recipe.height = 240;
    recipe.fps = 15;
    recipe.frames = 45;
    recipe.movingBar = true;
    recipe.framesPerColour = 15;
    std::string error;
    if (!demo::WriteMovie((folder / "op.avi").string(), recipe, error)) {
        std::fprintf(stderr, "make_demo_movie: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
