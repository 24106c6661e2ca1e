// Movie files from untrusted games, opened as the movie player opens them
// (MovieDecoder on a file, sound resampled for the device) and read for a
// few dozen pictures and pieces of sound at a small picture size.

#include "engine/media/movie_decoder.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>

namespace {

// What the player's device would ask for; any rate exercises the resampler.
constexpr int kSoundRate = 22050;
// Small, so that scaling costs little next to demuxing and decoding.
constexpr int kShownWidth = 80;
constexpr int kShownHeight = 60;
// Enough units to get past the first picture into the steady state.
constexpr int kUnitsRead = 48;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("mov/input.avi", data, size).string();
    vr::MovieDecoder decoder;
    if (!decoder.Open(file, kSoundRate)) return 0;
    decoder.SetPictureSize(kShownWidth, kShownHeight);
    for (int i = 0; i < kUnitsRead; ++i) {
        const vr::MovieUnit unit = decoder.Next();
        if (unit.What == vr::MovieUnit::kEnd) break;
        // Pictures come at the size asked for, sound as whole stereo frames.
        if (unit.What == vr::MovieUnit::kPicture &&
            (unit.Picture.width() != kShownWidth || unit.Picture.height() != kShownHeight))
            __builtin_trap();
        if (unit.What == vr::MovieUnit::kSound && unit.Samples.size() % 2 != 0) __builtin_trap();
    }
    decoder.Close();
    return 0;
}
