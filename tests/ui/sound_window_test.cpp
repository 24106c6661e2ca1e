// Music, voices and the sound menus through the real main window, with the
// audio double: music follows the virtual clock, the menus set the modes
// and keep their check marks in step, minimising resumes the music.

#include "common/system/TVrSystem.h"
#include "engine/media/virtual_audio.h"
#include "games/demo/sound_files.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QAction>

using namespace vr;
using vrtest::TestGame;

namespace {

constexpr const char* kFolders = "BgmPath=\\bgm\nSePath=\\se\nVoicePath=\\voice\n";

const char* kMusicScript = R"(**sec1-1
--bgm town loop
--se door
>>nowait
**non
--mv hello
一つ目。
>>
**non
++getmiditime f1
二つ目。
>>
**non
--bgm short
三つ目。
>>
**non
++getmiditime f2
四つ目。
>>
**non
++getmiditime f2
五つ目。
>>
)";

class SoundWindow : public ::testing::Test {
protected:
    void SetUp() override { InstallAudio(&audio); }
    void TearDown() override { InstallAudio(nullptr); }

    // The game with a looping town tune (2 s), a 500 ms tune, an effect and a voice.
    void Make(const char* script) {
        game = std::make_unique<TestGame>(script, kFolders);
        demo::MidiTrack town;
        town.Note(0, 60, 1920);
        demo::MidiTrack tune;
        tune.Note(0, 67, 480);
        game->Folder().Write("bgm/town.mid", town.File(480));
        game->Folder().Write("bgm/short.mid", tune.File(480));
        for (const char* wave : {"se/door.wav", "voice/hello.wav"})
            game->Folder().Write(wave, demo::PcmTone(8000, 1, 8, 440, 20));
    }
    bool Checked(const QString& name) { return game->Main().MenuAction(name)->isChecked(); }
    std::string In(const char* relative) { return (game->Folder() / relative).string(); }
    std::int32_t Flag(int n) { return game->Script().Flags.FlagTable[n / 100][n % 100]; }

    VirtualAudio audio;
    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST_F(SoundWindow, MusicPlaysAndItsTimeFollowsTheClock) {
    Make(kMusicScript);
    game->Start();
    game->Tick();
    EXPECT_EQ(audio.Music(), In("bgm/town.mid"));
    EXPECT_TRUE(audio.MusicLoops());
    EXPECT_EQ(game->Script().Requests.MidiRequest, kMediaPlaying);
    game->Tick();
    EXPECT_EQ(audio.Wave(), In("voice/hello.wav"));

    // The click stops the voice; two and a half seconds into the looping
    // tune, its time is half a second.
    game->Clock().Advance(2400);
    game->ClickAt({320, 200});
    EXPECT_EQ(audio.Wave(), "");
    game->Tick();
    EXPECT_EQ(Flag(1), 500);

    // A tune that has ended gives its length once, then the time runs on in
    // steps of 150.
    game->ClickAt({320, 200});
    game->Tick();
    EXPECT_EQ(audio.Music(), In("bgm/short.mid"));
    game->Clock().Advance(3000);
    game->ClickAt({320, 200});
    game->Tick();
    EXPECT_EQ(Flag(2), 500);
    EXPECT_FALSE(audio.MusicOpen());
    game->ClickAt({320, 200});
    game->Tick();
    EXPECT_EQ(Flag(2), 650);
}

TEST_F(SoundWindow, TheModeItemsSetTheModeAndMoveTheCheckMarksInBothMenus) {
    Make(kMusicScript);
    game->Start();
    game->Tick(2);
    ASSERT_TRUE(audio.MusicOpen());
    struct Item {
        const char* name;  // without the prefix
        bool voice;
        std::int32_t mode;
        bool musicAfter;  // the town tune still plays
    };
    const Item items[] = {
        {"PlayVoiceMen", true, kVoiceMaleOnly, true}, {"PlayVoiceWomen", true, kVoiceFemaleOnly, true},
        {"NotPlayVoice", true, kVoiceNone, true},     {"PlayVoiceAll", true, kVoiceAll, true},
        {"PlayBGM", false, kSoundMusicOnly, true},    {"PlaySE", false, kSoundEffectsOnly, false},
        {"PlayBGMAll", false, kSoundAll, false},      {"NotPlayBGM", false, kSoundNone, false},
    };
    const char* voiceItems[] = {"PlayVoiceAll", "PlayVoiceMen", "PlayVoiceWomen", "NotPlayVoice"};
    const char* soundItems[] = {"PlayBGMAll", "PlaySE", "PlayBGM", "NotPlayBGM"};
    for (const Item& item : items) {
        // Chosen twice, once from each menu: an item chosen again stays checked.
        for (const char* prefix : {"mnu", "pmnu", "pmnu"}) {
            game->Main().MenuAction(QString(prefix) + item.name)->trigger();
            const std::int32_t mode = item.voice ? game->Script().Sound.VoiceMode : game->Script().Sound.SoundMode;
            EXPECT_EQ(mode, item.mode) << item.name;
            for (const char* other : item.voice ? voiceItems : soundItems) {
                const bool want = std::string(other) == item.name;
                EXPECT_EQ(Checked(QString("mnu") + other), want) << item.name << " " << other;
                EXPECT_EQ(Checked(QString("pmnu") + other), want) << item.name << " " << other;
            }
        }
        EXPECT_EQ(audio.MusicOpen(), item.musicAfter) << item.name;
    }
    // "再生しない" for sound also stops an effect wave.
    game->Script().Sound.WaveKind = kWaveEffect;
    audio.PlayWave(In("se/door.wav"), WaveMode::Loop, {});
    game->Main().MenuAction("mnuNotPlayBGM")->trigger();
    EXPECT_EQ(audio.Wave(), "");

    // The modes are kept for the next start.
    game->Main().MenuAction("mnuPlayVoiceWomen")->trigger();
    game->Main().SaveSettings();
    const std::string key = "\\Software\\VarneloTest\\" + game->AppName();
    EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "VoiceMode"), kVoiceFemaleOnly);
    EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "SoundMode"), kSoundNone);
}

TEST_F(SoundWindow, MusicWaitsForAModeThatLetsItPlay) {
    // An effect given as a MIDI file asks for music; with effects only it
    // does not start until a mode lets music play.
    Make("**sec1-1\n--se town.mid loop\n>>nowait\n**non\n待つ。\n>>\n");
    game->Folder().Write("se/town.mid", vrtest::ReadFile(In("bgm/town.mid")));
    game->Start();
    game->Main().MenuAction("mnuPlaySE")->trigger();
    game->Tick(2);
    EXPECT_FALSE(audio.MusicOpen());
    EXPECT_EQ(game->Script().Requests.MidiRequest, kMediaPlay);
    game->Main().MenuAction("mnuPlayBGM")->trigger();
    game->Tick();
    EXPECT_EQ(audio.Music(), In("se/town.mid"));
}

TEST_F(SoundWindow, RestoringAfterAMinimiseResumesTheMusicWhereItStopped) {
    Make(kMusicScript);
    game->Start();
    game->Tick(2);
    game->Clock().Advance(700);
    const std::int64_t at = audio.MusicPosition();
    ASSERT_GT(at, 0);
    game->Main().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(audio.MusicOpen());
    EXPECT_FALSE(game->Main().Loop().Enabled());
    game->Clock().Advance(5000);
    game->Main().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(audio.Music(), In("bgm/town.mid"));
    EXPECT_EQ(audio.MusicStartedAt(), at);
    EXPECT_EQ(audio.MusicPosition(), at);
    EXPECT_TRUE(game->Main().Loop().Enabled());
    EXPECT_EQ(game->Main().MidiStartPos, -1);
}

TEST_F(SoundWindow, ANewGameStopsMusicEvenAfterAScriptChange) {
    // "changesec" resets the music request while the tune plays on; the end
    // of the game must still stop it.
    Make(R"(**sec1-1
--bgm town loop
>>nowait
**sec2
>>nowait
++changesec opn
**sec3
++end
)");
    game->Start();
    game->Tick();
    ASSERT_TRUE(audio.MusicOpen());
    game->Tick();
    EXPECT_EQ(game->Script().Requests.MidiRequest, kNoRequest);
    EXPECT_TRUE(audio.MusicOpen());
    game->Tick();
    EXPECT_EQ(game->Main().LastTickCode, kTickEndGame);
    EXPECT_FALSE(audio.MusicOpen());
}
