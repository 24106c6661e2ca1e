#include "engine/media/wave_chunks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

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
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i) & 0xFF);
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// WAVE format tags whose data is whole frames of blockAlign bytes.
constexpr std::uint16_t kFramedTags[] = {1 /* PCM */, 3 /* float */, 6 /* A-law */, 7 /* mu-law */,
                                         0xFFFE /* extensible */};
constexpr std::size_t kFmtFields = 16;  // tag, channels, rate, byte rate, block align, bits

constexpr std::size_t kBareWaveHeader = 4;  // "WAVE" alone

bool IsRiffWave(const std::vector<std::uint8_t>& b) {
    return b.size() >= kRiffHeader && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

// Where the first chunk starts: after "RIFF", its size and "WAVE", or
// after a bare "WAVE" (SDL's reader takes a file whose RIFF header is
// missing, too); nothing for any other file.
std::optional<std::size_t> FirstChunk(const std::vector<std::uint8_t>& b) {
    if (IsRiffWave(b)) return kRiffHeader;
    if (b.size() >= kBareWaveHeader && std::memcmp(b.data(), "WAVE", 4) == 0) return kBareWaveHeader;
    return std::nullopt;
}

// Sizes above what a 32-bit field holds keep the field's largest value.
std::uint32_t Fit(std::size_t have) { return have > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(have); }

}  // namespace

void FitWaveChunks(std::vector<std::uint8_t>& bytes) {
    const auto first = FirstChunk(bytes);
    if (!first) return;
    if (IsRiffWave(bytes)) {
        const std::size_t afterRiffSize = bytes.size() - kChunkHeader;
        if (Le32(bytes, kRiffSizeAt) > afterRiffSize) PutLe32(bytes, kRiffSizeAt, Fit(afterRiffSize));
    }
    std::size_t at = *first;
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

namespace {

struct WaveHeader {
    std::uint16_t Tag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t Rate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint32_t DataSize = 0;
};

// The fields of the first whole fmt chunk and the first data chunk's size.
std::optional<WaveHeader> ReadWaveHeader(const std::vector<std::uint8_t>& bytes) {
    const auto first = FirstChunk(bytes);
    if (!first) return std::nullopt;
    WaveHeader header;
    bool fmt = false;
    bool data = false;
    for (std::size_t at = *first; bytes.size() - at >= kChunkHeader && !(fmt && data);) {
        const std::size_t body = at + kChunkHeader;
        const std::uint32_t size = Le32(bytes, at + 4);
        if (!fmt && std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= kFmtFields &&
            bytes.size() - body >= kFmtFields) {
            header.Tag = Le16(bytes, body);
            header.Channels = Le16(bytes, body + 2);
            header.Rate = Le32(bytes, body + 4);
            header.BlockAlign = Le16(bytes, body + 12);
            fmt = true;
        } else if (!data && std::memcmp(bytes.data() + at, "data", 4) == 0) {
            header.DataSize = size;
            data = true;
        }
        const std::size_t next = body + std::size_t{size} + (size & 1U);
        if (next > bytes.size()) break;
        at = next;
    }
    if (!fmt || !data) return std::nullopt;
    return header;
}

}  // namespace

bool IsWaveFile(const std::vector<std::uint8_t>& bytes) { return FirstChunk(bytes).has_value(); }

namespace {

std::optional<std::uint64_t> ConvertedBytes(const WaveHeader& header, std::uint32_t deviceRate,
                                            std::uint32_t deviceFrameBytes) {
    if (header.Rate == 0) return std::nullopt;
    const bool framed = std::find(std::begin(kFramedTags), std::end(kFramedTags), header.Tag) != std::end(kFramedTags);
    const std::uint64_t channels = std::max<std::uint16_t>(header.Channels, 1);
    const std::uint64_t frames = framed ? header.DataSize / std::max<std::uint64_t>(header.BlockAlign, 1)
                                        : std::uint64_t{header.DataSize} * 2 / channels;
    return (frames * deviceRate + header.Rate - 1) / header.Rate * deviceFrameBytes;
}

}  // namespace

std::optional<std::uint64_t> ConvertedWaveBytes(const std::vector<std::uint8_t>& bytes, std::uint32_t deviceRate,
                                                std::uint32_t deviceFrameBytes) {
    const auto header = ReadWaveHeader(bytes);
    return header ? ConvertedBytes(*header, deviceRate, deviceFrameBytes) : std::nullopt;
}

bool WaveWithinLimits(const std::vector<std::uint8_t>& bytes, std::uint32_t deviceRate, std::uint32_t deviceFrameBytes,
                      std::uint64_t limit) {
    const auto header = ReadWaveHeader(bytes);
    if (!header) return true;
    const auto converted = ConvertedBytes(*header, deviceRate, deviceFrameBytes);
    return header->Rate >= kLowestWaveRate && converted && *converted <= limit;
}

}  // namespace vr
