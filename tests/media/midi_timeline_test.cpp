// The MIDI tempo map: hand-made files with known timings, and real MIDI
// files from openttd-openmsx against the time FluidSynth's own player takes
// to play them through.

#include "engine/media/midi_timeline.h"
#include "games/demo/sound_files.h"
#include "tests/support/temp_dir.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

using vr::MidiTimeline;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// How long FluidSynth's player takes over the file, rendered without a
// soundfont (silent, but the player keeps its time by the samples).
std::int64_t FluidSynthPlayMs(const std::string& file) {
    constexpr int kRate = 44100;
    constexpr int kBlock = 64;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, file.c_str());
    fluid_player_play(player);
    float left[kBlock], right[kBlock];
    std::int64_t frames = 0;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < std::int64_t{kRate} * 600) {
        fluid_synth_write_float(synth, kBlock, left, 0, 1, right, 0, 1);
        frames += kBlock;
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return frames * 1000 / kRate;
}

}  // namespace

TEST(MidiTimeline, TempoChangesSetTheTimeOfEachTick) {
    demo::MidiTrack track;
    track.Tempo(500000);     // 120 a minute: 480 ticks are 500 ms
    track.Note(0, 60, 960);  // 0 .. 1000 ms
    track.Tempo(1000000);    // 60 a minute: 480 ticks are 1000 ms
    track.Note(0, 62, 480);  // 1000 .. 2000 ms
    const auto timeline = MidiTimeline::Read(Bytes(track.File(480)));
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->LengthTicks(), 1440);
    EXPECT_EQ(timeline->LengthMs(), 2000);
    const struct { std::int64_t tick, ms; } points[] = {{0, 0}, {480, 500}, {960, 1000}, {1200, 1500}, {1440, 2000}};
    for (const auto& p : points) {
        EXPECT_EQ(timeline->TickToMs(p.tick), p.ms) << p.tick;
        EXPECT_EQ(timeline->MsToTick(p.ms), p.tick) << p.ms;
    }
    EXPECT_EQ(timeline->MsToTick(99999), 1440);  // never past the end
}

TEST(MidiTimeline, ReadsRunningStatusSmpteAndCutFiles) {
    const std::string header = std::string("MThd\0\0\0\6\0\0\0\1", 12);
    // Note on, then a second note on in running status 480 ticks later, then
    // note offs; default tempo (500 ms a quarter).
    const std::string events("\x00\x90\x3C\x64\x83\x60\x3E\x64\x83\x60\x80\x3C\x00\x00\x80\x3E\x00\x00\xFF\x2F\x00",
                             21);
    auto withTrack = [&](const std::string& division, const std::string& body, std::uint32_t size) {
        std::string file = header + division + "MTrk";
        for (int i = 3; i >= 0; --i) file += static_cast<char>(size >> (8 * i) & 0xFF);
        return file + body;
    };
    const auto running = MidiTimeline::Read(Bytes(withTrack(std::string("\x01\xE0", 2), events, 21)));
    ASSERT_TRUE(running);
    EXPECT_EQ(running->LengthMs(), 1000);

    // SMPTE: 25 frames of 40 ticks a second, so a tick is 1 ms.
    const auto smpte = MidiTimeline::Read(Bytes(withTrack(std::string("\xE7\x28", 2), events, 21)));
    ASSERT_TRUE(smpte);
    EXPECT_EQ(smpte->LengthMs(), 960);

    // A track whose stated size runs past the file ends where the bytes do.
    const auto cut = MidiTimeline::Read(Bytes(withTrack(std::string("\x01\xE0", 2), events.substr(0, 10), 5000)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->LengthMs(), 500);
}

TEST(MidiTimeline, RefusesWhatIsNotAMidiFile) {
    const std::string notMidi[] = {
        "", "RIFF....WAVEfmt ", std::string("MThd\0\0\0\6\0\0\0\1\0\0", 14),  // division 0
        std::string("MThd\0\0\0\2\0\0", 10),                                  // header too short
    };
    for (const std::string& bytes : notMidi) EXPECT_FALSE(MidiTimeline::Read(Bytes(bytes))) << bytes.size();
}

TEST(MidiTimeline, RealFilesLastAsLongAsFluidSynthPlaysThem) {
    const std::filesystem::path folder = vrtest::TestData() / "openmsx/usr/share/games/openttd/baseset/openmsx";
    int checked = 0;
    for (const char* name : {"tttheme2.mid", "city_blues_redfarn.mid", "chuggachugga.mid", "harp_harmony.mid"}) {
        const std::string file = (folder / name).string();
        const std::string bytes = vrtest::ReadFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        const auto timeline = MidiTimeline::Read(Bytes(bytes));
        ASSERT_TRUE(timeline) << name;
        // FluidSynth's player lets the last notes ring for two seconds
        // after the last event, and notices its end within a few blocks.
        EXPECT_NEAR(static_cast<double>(timeline->LengthMs() + 2000), static_cast<double>(FluidSynthPlayMs(file)), 30.0)
            << name;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}
