// The voice length reader: how long a wave file plays, read from its header
// (auto-advance waits for it). The input is the wave file.

#include "engine/media/wave_length.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("voice/v.wav", data, size);
    (void)vr::WaveLengthMs(file);
    return 0;
}
