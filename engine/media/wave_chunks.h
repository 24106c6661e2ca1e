#pragma once
// A RIFF WAVE file's chunk sizes fitted to the bytes it really has. SDL's
// reader allocates what a chunk header claims before it reads, so a file of
// a few hundred bytes whose data chunk claims 4 GiB would ask for 4 GiB; a
// wave cut short (a copy that stopped early) plays the samples it has.

#include <cstdint>
#include <optional>
#include <vector>

namespace vr {

// Lowers, in place, the RIFF size and every chunk size that runs past the
// end of `bytes` to what is there. A file that starts with "WAVE" (its RIFF
// header missing, which SDL's reader accepts) has its chunks fitted too;
// anything else is left alone.
void FitWaveChunks(std::vector<std::uint8_t>& bytes);

// True for a RIFF WAVE file and for one that starts with "WAVE": the files
// a wave player plays. SDL_mixer would also take other formats through
// their decoders.
bool IsWaveFile(const std::vector<std::uint8_t>& bytes);

// SDL's reader converts a whole wave to the device's form as it loads it,
// so a header can ask for that work and memory too: a few hundred bytes at
// 1 sample a second become tens of megabytes at 44 100. Slower than this
// no recorded sound comes; such a file is refused.
inline constexpr std::uint32_t kLowestWaveRate = 1000;

// At most how many bytes the samples of a RIFF WAVE file (with its chunk
// sizes fitted) become for a device of `deviceRate` frames a second and
// `deviceFrameBytes` bytes a frame: PCM forms by their frames, compressed
// ones counted as 4 bits a sample. Nothing when it is not a WAVE file with
// a fmt and a data chunk, or its rate is 0.
std::optional<std::uint64_t> ConvertedWaveBytes(const std::vector<std::uint8_t>& bytes, std::uint32_t deviceRate,
                                                std::uint32_t deviceFrameBytes);

// False for a WAVE file slower than kLowestWaveRate or whose samples would
// take more than `limit` bytes on the device; anything else is left to the
// reader.
bool WaveWithinLimits(const std::vector<std::uint8_t>& bytes, std::uint32_t deviceRate, std::uint32_t deviceFrameBytes,
                      std::uint64_t limit);

}  // namespace vr
