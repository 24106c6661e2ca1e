// A wave's length read from its header, as auto-advance waits for a voice.

#include "engine/media/wave_length.h"
#include "games/demo/sound_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(WaveLength, ComesFromTheByteRateAndTheDataSize) {
    vrtest::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::uint32_t> expected;
    };
    demo::WaveFormat stereo;
    stereo.channels = 2;
    stereo.rate = 11025;
    stereo.blockAlign = 4;
    demo::WaveFormat mono8;
    mono8.bits = 8;
    mono8.blockAlign = 1;
    // Silence of a known number of bytes: 44 100 bytes a second in both
    // 16-bit forms here, 22 050 in the 8-bit one.
    const std::string mono16(66150, '\0');
    const Case cases[] = {
        {"mono 16-bit, 1.5 s", demo::Wave({}, mono16), 1500},
        {"stereo 16-bit, 2 s", demo::Wave(stereo, std::string(88200, '\0')), 2000},
        {"a fact chunk before the data, rounded up", demo::Wave(mono8, std::string(5513, '\x80'), 5513), 251},
        {"not a wave", "MThd and whatever follows", std::nullopt},
        {"cut off before the data chunk", demo::Wave({}, mono16).substr(0, 30), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto file = dir.Write(std::string(c.name) + ".wav", c.bytes);
        EXPECT_EQ(vr::WaveLengthMs(file), c.expected) << c.name;
    }
    EXPECT_EQ(vr::WaveLengthMs(dir / "missing.wav"), std::nullopt);
}
