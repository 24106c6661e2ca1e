// Chunk sizes of a wave file fitted to its bytes before SDL's reader sees
// them: the reader allocates what a header claims.

#include "engine/media/wave_chunks.h"
#include "games/demo/sound_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::uint32_t Le32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string WithLe32At(std::string s, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
    return s;
}

}  // namespace

TEST(FitWaveChunks, LowersOnlySizesThatRunPastTheEnd) {
    // demo::Wave writes RIFF, fmt (16 bytes) at 12, then data at 36.
    constexpr std::size_t kRiffSize = 4;
    constexpr std::size_t kDataSize = 40;
    const std::string whole = demo::Wave({}, std::string(1000, '\x11'));
    const std::string odd = demo::Wave({}, std::string(7, '\x11')) + '\0';  // with its pad byte
    struct Case {
        const char* name;
        std::string in;
        std::vector<std::pair<std::size_t, std::uint32_t>> expected;  // (offset, size) after fitting
    };
    const Case cases[] = {
        {"a whole file is left as it is", whole, {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"data claiming 4 GiB keeps what is there", WithLe32At(whole, kDataSize, 0xFFFF4F46), {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"a file cut short plays what it has", whole.substr(0, 544), {{kRiffSize, 536}, {kDataSize, 500}}},
        {"a RIFF size past the end", WithLe32At(whole, kRiffSize, 0xFFFFFFF0), {{kRiffSize, 1036}, {kDataSize, 1000}}},
        {"an odd data size and its pad byte", odd, {{kDataSize, 7}}},
        {"a chunk header cut in the middle is left", whole.substr(0, 40) + "\x10\x00", {{kDataSize - 4, 0x61746164}}},
        {"a fmt chunk claiming more than the file", WithLe32At(whole, 16, 0x7FFFFFFF), {{16, 1024}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = Bytes(c.in);
        vr::FitWaveChunks(bytes);
        ASSERT_EQ(bytes.size(), c.in.size());
        for (const auto& [at, size] : c.expected) EXPECT_EQ(Le32At(bytes, at), size) << "at " << at;
    }
}

TEST(FitWaveChunks, LeavesOtherFilesAlone) {
    const std::string others[] = {"", "RIFF", std::string("RIFF\xff\xff\xff\xffMIDIdata\xff\xff\xff\xff", 20),
                                  "MThd\0\0\0\x06", "OggS and whatever follows"};
    for (const std::string& other : others) {
        std::vector<std::uint8_t> bytes = Bytes(other);
        vr::FitWaveChunks(bytes);
        EXPECT_EQ(bytes, Bytes(other));
    }
}
