#include "engine/media/wave_chunks.h"

#include <cstdint>
#include <cstring>

namespace vr {

namespace {

constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeader = 8;  // id, size
constexpr std::size_t kRiffSizeAt = 4;

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    const std::uint8_t* p = b.data() + at;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i) & 0xFF);
}

// Sizes above what a 32-bit field holds keep the field's largest value.
std::uint32_t Fit(std::size_t have) { return have > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(have); }

}  // namespace

void FitWaveChunks(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kRiffHeader || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return;
    const std::size_t afterRiffSize = bytes.size() - kChunkHeader;
    if (Le32(bytes, kRiffSizeAt) > afterRiffSize) PutLe32(bytes, kRiffSizeAt, Fit(afterRiffSize));
    std::size_t at = kRiffHeader;
    while (bytes.size() - at >= kChunkHeader) {
        const std::size_t body = at + kChunkHeader;
        const std::size_t have = bytes.size() - body;
        const std::uint32_t size = Le32(bytes, at + 4);
        if (size > have) {
            PutLe32(bytes, at + 4, Fit(have));
            return;
        }
        // Chunks start on even offsets: an odd size is followed by a pad byte.
        const std::size_t next = body + size + (size & 1U);
        if (next > bytes.size()) return;
        at = next;
    }
}

}  // namespace vr
