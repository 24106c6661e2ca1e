// The sound family over the audio double: which file each command finds,
// what it plays or requests, and which stops reach which sounds.

#include "engine/media/virtual_audio.h"
#include "engine/script/TVrScript.h"
#include "games/demo/sound_files.h"
#include "tests/script/script_fixture.h"

using namespace vr;

namespace {

class SoundCommands : public vrtest::ScriptFixtureOf<TVrScript> {
protected:
    void SetUp() override {
        ScriptFixtureOf::SetUp();
        InstallAudio(&audio);
        script->GameConfig.BgmPath = (dir / "bgm").string();
        script->GameConfig.SePath = (dir / "se").string();
        script->GameConfig.VoicePath = (dir / "voice").string();
        demo::MidiTrack track;
        track.Note(0, 60, 480);
        for (const char* midi : {"bgm/town.mid", "se/door.mid"}) dir.Write(midi, track.File(480));
        for (const char* wave : {"bgm/town.wav", "bgm/rain.wav", "se/door.wav", "voice/hello.wav", "voice/hello 2.wav"})
            dir.Write(wave, demo::PcmTone(8000, 1, 8, 440, 20));
    }
    void TearDown() override {
        InstallAudio(nullptr);
        ScriptFixtureOf::TearDown();
    }
    void RunLines(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"**s"};
        all.insert(all.end(), lines.begin(), lines.end());
        Load(all);
        Run("s");
    }
    std::string File(const std::string& relative) const { return (dir / relative).string(); }

    VirtualAudio audio;
};

}  // namespace

TEST_F(SoundCommands, EachLineFindsItsFileAndPlaysOrRequestsIt) {
    struct Case {
        const char* line;
        const char* wave;  // the wave playing after it ("" none)
        WaveMode mode;
        std::int32_t waveKind;
        const char* midi;  // the music requested ("" none)
        bool midiLoop;
        const char* logged;  // the path the debug log names
    };
    const Case cases[] = {
        // A MIDI file wins over a wave of the same name.
        {"--bgm town", "", WaveMode::Once, kWaveNone, "bgm\\town.mid", false, "bgm\\town.mid"},
        {"--bgm town loop", "", WaveMode::Once, kWaveNone, "bgm\\town.mid", true, "bgm\\town.mid"},
        {"--bgm rain LOOP", "bgm/rain.wav", WaveMode::Loop, kWaveMusic, "", false, "bgm\\rain.wav"},
        {"--se door.WAV wait", "se/door.wav", WaveMode::Wait, kWaveEffect, "", false, "se\\door.WAV"},
        {"--se door.mid wait", "", WaveMode::Once, kWaveNone, "se\\door.mid", false, "se\\door.mid"},
        {"--se door.ogg", "", WaveMode::Once, kWaveNone, "", false, "se\\door.ogg"},
        {"--se nothing", "", WaveMode::Once, kWaveEffect, "", false, "se\\nothing.wav"},
        {"--mv hello", "voice/hello.wav", WaveMode::Once, kWaveMaleVoice, "", false, "voice\\hello.wav"},
        {"--wv hello 2", "voice/hello 2.wav", WaveMode::Once, kWaveFemaleVoice, "", false, "voice\\hello 2.wav"},
    };
    for (const Case& c : cases) {
        audio.StopWave();
        script->Sound.WaveKind = kWaveNone;
        RunLines({c.line});
        const std::string want = *c.wave ? File(c.wave) : "";
        EXPECT_EQ(audio.Wave(), want) << c.line;
        if (*c.wave) {
            EXPECT_EQ(audio.WaveModeNow(), c.mode) << c.line;
        }
        EXPECT_EQ(script->Sound.WaveKind, c.waveKind) << c.line;
        if (*c.midi) {
            EXPECT_EQ(script->Requests.MidiRequest, kMediaPlay) << c.line;
            EXPECT_EQ(script->Requests.MidiFile, dir.path().string() + "/" + c.midi) << c.line;
            EXPECT_EQ(script->Requests.MidiLoop, c.midiLoop) << c.line;
        } else {
            EXPECT_EQ(script->Requests.MidiRequest, kNoRequest) << c.line;
        }
        EXPECT_TRUE(Logged(std::string(c.line[2] == 'm' || c.line[2] == 'w' ? "ボイス・プレイ " : "サウンド・プレイ ") +
                           dir.path().string() + "/" + c.logged))
            << c.line << "\n"
            << Log();
    }
}

TEST_F(SoundCommands, StopsReachOnlyTheirOwnSounds) {
    // A voice replaces a music wave; "stop" then asks the music to stop and
    // leaves the voice.
    RunLines({"--bgm rain loop", "--mv hello", "--stop"});
    EXPECT_EQ(audio.Wave(), File("voice/hello.wav"));
    EXPECT_EQ(script->Requests.MidiRequest, kMediaStop);
    script->VoiceStop();
    EXPECT_EQ(audio.Wave(), "");
    EXPECT_EQ(script->Sound.WaveKind, kWaveNone);

    // An effect is stopped by "stop", not by the player's click.
    RunLines({"--se door.wav"});
    script->VoiceStop();
    EXPECT_EQ(audio.Wave(), File("se/door.wav"));
    RunLines({"--stop"});
    EXPECT_EQ(audio.Wave(), "");

    // With voices off a voice line still marks the channel as a voice's, so
    // the next click stops the music wave that plays.
    RunLines({"--bgm rain loop"});
    script->Sound.VoiceMode = kVoiceNone;
    RunLines({"--mv hello"});
    EXPECT_EQ(audio.Wave(), File("bgm/rain.wav"));
    EXPECT_EQ(script->Sound.WaveKind, kWaveMaleVoice);
    script->VoiceStop();
    EXPECT_EQ(audio.Wave(), "");
}

TEST_F(SoundCommands, GetMidiTimeNamesItsFlagOnlyWhileMusicIsAsked) {
    RunLines({"++getmiditime f5"});
    EXPECT_TRUE(script->Requests.MidiTimeRequest);
    EXPECT_EQ(script->Requests.MidiTimeFlag, "");
    RunLines({"--bgm town", "++getmiditime f5"});
    EXPECT_EQ(script->Requests.MidiTimeFlag, "f5");
    // Without music the earlier name stays.
    script->Requests.MidiRequest = kNoRequest;
    RunLines({"++getmiditime f6"});
    EXPECT_EQ(script->Requests.MidiTimeFlag, "f5");
    RunLines({"--se", "--bgm", "++getmiditime"});  // no name: nothing, no crash
    EXPECT_EQ(script->Requests.MidiTimeFlag, "f5");
}
