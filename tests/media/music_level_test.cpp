// How loud MIDI music comes out of the synthesizer: General MIDI files of
// ordinary density near the level of the waves (-24 to -16 dBFS RMS) with
// both installed soundfonts, and no clipped sample on the densest file.

#include "engine/media/fluid_music.h"
#include "games/demo/sound_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr std::uint16_t kDivision = 480;
constexpr int kDrums = 9;
// Controllers: channel volume and expression.
constexpr int kVolume = 7;
constexpr int kExpression = 11;

using Voice = demo::MidiTrack::Voice;

// One melody line on a piano, struck moderately: the demo's kind of tune.
std::string Sparse() {
    demo::MidiTrack t;
    t.Tempo(500000);
    t.Program(0, 0);
    const int keys[] = {60, 64, 67, 72, 71, 67, 64, 62, 60, 64, 67, 69, 67, 64, 62, 60};
    for (int round = 0; round < 2; ++round) {
        for (int key : keys) t.Chord({{0, key}}, 90, kDivision * 9 / 10, kDivision / 10);
    }
    return t.File(kDivision);
}

// A small band as most game music is: melody, bass, a three-note pad and
// drums, at the channels' default volume.
std::string Ordinary() {
    demo::MidiTrack t;
    t.Tempo(500000);
    t.Program(0, 0);   // piano
    t.Program(1, 33);  // bass
    t.Program(2, 48);  // strings
    const int melody[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71};
    const int roots[] = {48, 53, 48, 55};
    for (int bar = 0; bar < 8; ++bar) {
        const int root = roots[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            std::vector<Voice> v = {
                {0, melody[(bar * 4 + beat) % 16]}, {1, root - 12}, {kDrums, beat % 2 ? 38 : 36}, {kDrums, 42}};
            if (beat == 0) {
                for (int k : {root + 12, root + 16, root + 19}) v.push_back({2, k});
            }
            t.Chord(v, 100, kDivision * 9 / 10, beat == 0 && bar == 0 ? 0 : kDivision / 10);
        }
    }
    return t.File(kDivision);
}

// Everything at once, as loud as the file can ask: fifteen instruments in
// four-note chords and the drums, all at full channel volume and velocity.
std::string Dense() {
    demo::MidiTrack t;
    t.Tempo(400000);
    const int programs[] = {0, 30, 48, 61, 56, 19, 81, 33, 0, 62, 24, 52, 65, 71, 29, 87};
    for (int c = 0; c < 16; ++c) {
        if (c != kDrums) t.Program(c, programs[c]);
        t.Controller(c, kVolume, 127);
        t.Controller(c, kExpression, 127);
    }
    const int roots[] = {36, 41, 43, 38};
    for (int bar = 0; bar < 8; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            std::vector<Voice> v;
            for (int c = 0; c < 16; ++c) {
                if (c == kDrums) continue;
                const int base = roots[bar % 4] + 12 * (c % 4);
                for (int k : {0, 4, 7, 12}) v.push_back({c, base + k});
            }
            for (int drum : {36, 38, 42, 49, 57}) v.push_back({kDrums, drum});
            t.Chord(v, 127, kDivision / 2, beat == 0 && bar == 0 ? 0 : kDivision / 2);
        }
    }
    return t.File(kDivision);
}

struct Level {
    double rmsDb = -200;
    double peakDb = -200;
    long clipped = 0;  // samples at the format's limits
};

double Db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -200; }

// Renders the whole file through the synthesizer as the audio device would.
Level Render(const std::string& soundfont, const std::string& midi) {
    vr::FluidMusic music(kRate);
    EXPECT_TRUE(music.Start(soundfont)) << soundfont;
    EXPECT_TRUE(music.Open(std::vector<std::uint8_t>(midi.begin(), midi.end())));
    music.Play(0, false);
    std::vector<std::int16_t> block(2 * 512);
    double sum = 0;
    long count = 0;
    int peak = 0;
    Level level;
    const long maxFrames = static_cast<long>(music.Length() + 3000) * kRate / 1000;
    for (long frames = 0; music.Playing() && frames < maxFrames; frames += 512) {
        music.Render(block.data(), 512);
        for (std::int16_t s : block) {
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            if (s == INT16_MAX || s == INT16_MIN) ++level.clipped;
        }
        count += static_cast<long>(block.size());
    }
    if (count > 0) level.rmsDb = Db(std::sqrt(sum / static_cast<double>(count)) / 32768.0);
    level.peakDb = Db(peak / 32768.0);
    return level;
}

}  // namespace

TEST(MusicLevel, MidiPlaysAsLoudAsTheWavesWithoutClipping) {
    const std::string fonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(std::filesystem::is_regular_file(font)) << "scripts/setup.sh test installs it";
        const Level sparse = Render(font, Sparse());
        const Level ordinary = Render(font, Ordinary());
        const Level dense = Render(font, Dense());
        std::printf("%s: sparse %.1f/%.1f ordinary %.1f/%.1f dense %.1f/%.1f clipped %ld\n", font.c_str(), sparse.rmsDb,
                    sparse.peakDb, ordinary.rmsDb, ordinary.peakDb, dense.rmsDb, dense.peakDb, dense.clipped);
        // An ordinary arrangement sits where voices and effects do.
        EXPECT_GE(ordinary.rmsDb, -24.0);
        EXPECT_LE(ordinary.rmsDb, -16.0);
        // A lone melody is quieter, but not lost beside a voice.
        EXPECT_GE(sparse.rmsDb, -36.0);
        EXPECT_LT(sparse.rmsDb, ordinary.rmsDb);
        // The densest file stays inside the sample range.
        EXPECT_EQ(dense.clipped, 0);
        EXPECT_LT(dense.peakDb, -0.1);
    }
}
