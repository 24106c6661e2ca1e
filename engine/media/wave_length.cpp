/*
 * Walks the chunks of a RIFF WAVE stream until it has both a byte rate and a data size, then
 * divides the size by the rate. Sample data is skipped by seeking, so the cost does not grow with
 * the length of the sound.
 */
#include "engine/media/wave_length.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace vr {

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A header is small; a file that has not shown both chunks by then is not read further.
constexpr int kMaxChunks = 64;
constexpr std::uint32_t kByteRateOffset = 8;  // in the fmt chunk

}  // namespace

std::optional<std::uint32_t> WaveLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    std::optional<std::uint32_t> dataSize;
    for (int n = 0; n < kMaxChunks && !(byteRate && dataSize); ++n) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
        const std::uint32_t size = Le32(head + 4);
        // Worked out before any of the body is read, so the seek below lands on the next chunk
        // however much a branch consumed. An odd body is followed by a pad byte: size 5 moves on
        // by 6.
        const std::streamoff next = static_cast<std::streamoff>(in.tellg()) + size + (size & 1);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= kByteRateOffset + 4) {
            unsigned char fmt[kByteRateOffset + 4];
            if (!in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            byteRate = Le32(fmt + kByteRateOffset);
        } else if (std::memcmp(head, "data", 4) == 0) {
            dataSize = size;
        }
        in.seekg(next);
    }
    if (!byteRate || !dataSize || *byteRate == 0) return std::nullopt;
    // Adding the rate less one rounds up: 100 bytes at 44100 a second give 144099 / 44100 = 3 ms,
    // not 2. The product needs 64 bits, and the result is capped below because a tiny rate can
    // exceed 32.
    const std::uint64_t ms = (static_cast<std::uint64_t>(*dataSize) * 1000 + *byteRate - 1) / *byteRate;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, UINT32_MAX));
}

}  // namespace vr
