/*
 * Tries the candidates in order and returns the first regular file that opens for reading; its
 * contents are not looked at.
 */
#include "engine/media/soundfont.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vr {

namespace {

constexpr const char* kInstalled[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

bool Readable(const std::string& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).good();
}

}  // namespace

std::string FindSoundFont(const std::string& named) {
    if (Readable(named)) return named;
    // getenv gives null for an unset variable, which must not reach Readable's string parameter.
    if (const char* env = std::getenv("VARNELO_SOUNDFONT"); env && Readable(env)) return env;
    for (const char* file : kInstalled) {
        if (Readable(file)) return file;
    }
    return {};
}

}  // namespace vr
