#pragma once
// A RIFF WAVE file's chunk sizes fitted to the bytes it really has. SDL's
// reader allocates what a chunk header claims before it reads, so a file of
// a few hundred bytes whose data chunk claims 4 GiB would ask for 4 GiB; a
// wave cut short (a copy that stopped early) plays the samples it has.

#include <cstdint>
#include <vector>

namespace vr {

// Lowers, in place, the RIFF size and every chunk size that runs past the
// end of `bytes` to what is there. Anything that is not a RIFF WAVE file is
// left alone.
void FitWaveChunks(std::vector<std::uint8_t>& bytes);

}  // namespace vr
