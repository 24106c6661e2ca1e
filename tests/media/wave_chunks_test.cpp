// Chunk sizes of a wave file fitted to its bytes before SDL's reader sees
// them: the reader allocates what a header claims.

#include "engine/media/wave_chunks.h"
#include "games/demo/sound_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Copies the whole length of s, embedded NULs included; a char such as '\xff' becomes 255 even
// where char is signed.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Does no bounds check, so at + 3 must lie inside b. The top byte is widened before its shift
// because a byte of 0x80 or more moved up 24 bits doesn't fit a signed int.
std::uint32_t Le32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Takes s by value, so the shared sample file stays intact from case to case. The four bytes must
// already exist: they are overwritten, not inserted.
std::string WithLe32At(std::string s, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    return s;
}

}  // namespace

TEST(FitWaveChunks, LowersOnlySizesThatRunPastTheEnd) {
    // demo::Wave writes RIFF, fmt (16 bytes) at 12, then data at 36.
    constexpr std::size_t kRiffSize = 4;
    // The size field follows the 4-byte id at 36, so the samples begin at 44.
    constexpr std::size_t kDataSize = 40;
    const std::string whole = demo::Wave({}, std::string(1000, '\x11'));
    // 44 + 7 + 1 = 52 bytes. The size must stay 7, since a chunk's size leaves out its pad byte.
    const std::string odd = demo::Wave({}, std::string(7, '\x11')) + '\0';  // with its pad byte
    struct Case {
        const char* name;
        std::string in;
        std::vector<std::pair<std::size_t, std::uint32_t>> expected;  // (offset, size) after fitting
    };
    // The whole file has 1044 bytes: RIFF counts 1044 - 8 = 1036, data 1044 - 44 = 1000. Cut to
    // 544 bytes, these become 536 and 500. The fmt payload starts at 20, which leaves 1044 - 20 =
    // 1024. Without the first 8 bytes every offset moves down by 8, so the data size sits at 32.
    // 0x61746164 is "data" read as a little-endian number.
    const Case cases[] = {
        {"a whole file is left as it is", whole, {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"data claiming 4 GiB keeps what is there",
         WithLe32At(whole, kDataSize, 0xFFFF4F46),
         {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"a file cut short plays what it has", whole.substr(0, 544), {{kRiffSize, 536}, {kDataSize, 500}}},
        {"a RIFF size past the end", WithLe32At(whole, kRiffSize, 0xFFFFFFF0), {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"an odd data size and its pad byte", odd, {{kDataSize, 7}}},
        {"a chunk header cut in the middle is left", whole.substr(0, 40) + "\x10\x00", {{kDataSize - 4, 0x61746164}}},
        {"a fmt chunk claiming more than the file", WithLe32At(whole, 16, 0x7FFFFFFF), {{16, 1024}}},
        {"a file without its RIFF header", WithLe32At(whole, kDataSize, 0xFFFF4F46).substr(8), {{kDataSize - 8, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = Bytes(c.in);
        vr::FitWaveChunks(bytes);
        // Fitting rewrites size fields in place and neither drops nor adds bytes. The assertion
        // also ends the test before Le32At could index a shortened buffer.
        ASSERT_EQ(bytes.size(), c.in.size());
        for (const auto& [at, size] : c.expected) EXPECT_EQ(Le32At(bytes, at), size) << "at " << at;
    }
}

TEST(FitWaveChunks, LeavesOtherFilesAlone) {
    // The third entry is a RIFF file of another form: both its sizes run past the end, yet they
    // must stay, as it isn't a WAVE.
    const std::string others[] = {"",
                                  "RIFF",
                                  std::string("RIFF\xff\xff\xff\xffMIDIdata\xff\xff\xff\xff", 20),
                                  "MThd\0\0\0\x06",
                                  "OggS and whatever follows",
                                  "fLaC\0\0\0\x22"};
    for (const std::string& other : others) {
        std::vector<std::uint8_t> bytes = Bytes(other);
        vr::FitWaveChunks(bytes);
        EXPECT_EQ(bytes, Bytes(other));
        EXPECT_FALSE(vr::IsWaveFile(bytes)) << other;
    }
    const std::string whole = demo::Wave({}, std::string(10, 'a'));
    EXPECT_TRUE(vr::IsWaveFile(Bytes(whole)));
    // What is left begins with the WAVE form type, which is enough to be recognised.
    EXPECT_TRUE(vr::IsWaveFile(Bytes(whole.substr(8))));  // its RIFF header missing
}

TEST(WaveLimits, WhatAWaveBecomesOnTheDevice) {
    // The player's device: 44 100 frames a second, 16-bit stereo.
    constexpr std::uint32_t kRate = 44100;
    constexpr std::uint32_t kFrame = 4;
    // blockAlign is passed in rather than computed: for PCM it is channels * bits / 8, but an
    // ADPCM block has a size of its own, 256 below.
    auto format = [](std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t blockAlign) {
        demo::WaveFormat f;
        f.tag = tag;
        f.channels = channels;
        f.rate = rate;
        f.bits = bits;
        f.blockAlign = blockAlign;
        return f;
    };
    struct Case {
        const char* name;
        std::string file;
        // Empty when no size can be worked out; that alone doesn't decide within, as rate 0 is
        // refused but a file that isn't a wave passes.
        std::optional<std::uint64_t> converted;
        bool within;  // of a 1 MiB limit
    };
    // Source frames are scaled to 44 100 a second, rounded up, then multiplied by 4 bytes. 100
    // frames at 8 000 Hz give 551.25, so 552. 256 ADPCM bytes count as 512 samples, block headers
    // included, and double to 1024. At 999 Hz the result is only 442 * 4 = 1768 bytes, far below
    // the limit, but still refused: rates under 1000 fail whatever their size.
    const Case cases[] = {
        {"16-bit mono at 22 050 Hz doubles twice",
         demo::Wave(format(demo::kWavePcm, 1, 22050, 16, 2), std::string(1000, 'a')), 500 * 2 * 4, true},
        {"8-bit mono at 8 000 Hz, frames rounded up",
         demo::Wave(format(demo::kWavePcm, 1, 8000, 8, 1), std::string(100, 'a')), 552 * 4, true},
        {"IMA ADPCM counted as 4 bits a sample",
         demo::Wave(format(demo::kWaveImaAdpcm, 1, 22050, 4, 256), std::string(256, 'a')), 1024 * 4, true},
        {"past the limit", demo::Wave(format(demo::kWavePcm, 2, 44100, 16, 4), std::string(4 << 20, 'a')),
         std::uint64_t{4} << 20, false},
        {"1 sample a second", demo::Wave(format(demo::kWavePcm, 1, 1, 16, 2), std::string(400, 'a')),
         200ull * 44100 * 4, false},
        {"just below the lowest rate", demo::Wave(format(demo::kWavePcm, 1, 999, 8, 1), std::string(10, 'a')),
         (10ull * 44100 + 998) / 999 * 4, false},
        {"the lowest rate", demo::Wave(format(demo::kWavePcm, 1, 1000, 8, 1), std::string(10, 'a')), 441 * 4, true},
        {"1 sample a second without the RIFF header",
         demo::Wave(format(demo::kWavePcm, 1, 1, 16, 2), std::string(400, 'a')).substr(8), 200ull * 44100 * 4, false},
        {"rate 0", demo::Wave(format(demo::kWavePcm, 1, 0, 8, 1), std::string(10, 'a')), std::nullopt, false},
        {"no data chunk: left to the reader", demo::Wave(format(demo::kWavePcm, 1, 1, 16, 2), "").substr(0, 36),
         std::nullopt, true},
        {"not a wave: left to the reader", "MThd\0\0\0\6", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = Bytes(c.file);
        EXPECT_EQ(vr::ConvertedWaveBytes(bytes, kRate, kFrame), c.converted);
        EXPECT_EQ(vr::WaveWithinLimits(bytes, kRate, kFrame, 1u << 20), c.within);
    }
}
