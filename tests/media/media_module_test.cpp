// The program's audio output and movie player, which load the real back ends
// from the built media module on first use: what loads it and what does not,
// what is handed on when it loads, the program's clock and audio output as
// the module's code sees them, and a module that is missing or broken.

#include "common/platform/clock.h"
#include "common/platform/program_name.h"
#include "engine/media/media_module_loader.h"
#include "engine/media/module_audio.h"
#include "engine/media/module_movie.h"
#include "engine/media/virtual_audio.h"
#include "games/demo/sound_files.h"
#include "tests/media/movie_files.h"
#include "tests/support/disk_audio.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace vr;

namespace {

using vrtest::SoundingFrames;
using vrtest::WaitFor;

// Sound on SDL's disk driver, into a file of the test's own.
class MediaModuleTest : public ::testing::Test {
protected:
    // The variables are set before a test builds its module, because SDL picks its driver when
    // audio is initialised. The last argument of 1 replaces whatever value the environment already
    // had.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        dir.Write("tone.wav", demo::PcmTone(22050, 1, 16, 440, 2000));
        demo::MidiTrack track;
        // A note of 480 ticks in a file with 480 ticks to the quarter: at the default tempo of 500
        // ms a quarter, the tune lasts half a second.
        track.Note(0, 60, 480);
        dir.Write("tune.mid", track.File(480));
    }
    // The environment outlives the fixture, so later tests in the same process would otherwise
    // inherit the disk driver.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::string Output() const { return vrtest::ReadFile(dir / "out.raw"); }
    // Cheap enough to poll. The error_code overload does not throw, so a file the device has not
    // created yet counts as 0 bytes.
    std::size_t OutputSize() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir / "out.raw", ec);
        return ec ? 0 : static_cast<std::size_t>(size);
    }
    std::string File(const char* name) const { return (dir / name).string(); }

    // Each test gets a fixture of its own and so a new directory: out.raw starts out absent, and
    // its existence proves that a device was opened.
    vrtest::TempDir dir;
};

}  // namespace

TEST_F(MediaModuleTest, LoadsOnlyWhenASoundNeedsTheDevice) {
    struct Case {
        const char* name;
        std::function<bool(AudioOutput&)> trigger;
    };
    // One trigger for each way into the device. The stream's also asks for a rate above 0, which
    // tells a started stream from the 0 expected before loading.
    const Case cases[] = {
        {"a wave", [&](AudioOutput& a) { return a.PlayWave(File("tone.wav"), WaveMode::Once, {}); }},
        {"music", [&](AudioOutput& a) { return a.OpenMusic(File("tune.mid")); }},
        {"the movie's stream", [](AudioOutput& a) { return a.StartStream() && a.StreamRate() > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module for each case: once one trigger has loaded it, the checks for the unloaded
        // state could not hold for the next.
        MediaModule module({VARNELO_MEDIA_MODULE});
        ModuleAudio audio(module);
        // Everything else is answered without the module.
        audio.SetVolume(SoundGroup::Voices, 40);
        audio.SetWaveGroup(SoundGroup::Voices);
        audio.NameSoundFont("");
        audio.StopWave();
        audio.CloseMusic();
        audio.PlayMusic(0, true);
        audio.PauseStream(true);
        audio.StopStream();
        EXPECT_FALSE(audio.WavePlaying());
        EXPECT_FALSE(audio.MusicOpen());
        EXPECT_FALSE(audio.MusicPlaying());
        EXPECT_EQ(audio.MusicPosition(), 0);
        EXPECT_EQ(audio.MusicLength(), 0);
        EXPECT_EQ(audio.StreamRate(), 0);
        EXPECT_EQ(audio.StreamPlayed(), 0);
        EXPECT_EQ(audio.StreamQueued(), 0u);
        // Two samples make one stereo frame, and the count passed is in frames. With no stream
        // started, none may be accepted.
        const std::int16_t frame[2] = {1000, 1000};
        EXPECT_EQ(audio.QueueStream(frame, 1), 0u);
        EXPECT_FALSE(module.Loaded());

        EXPECT_TRUE(c.trigger(audio));
        EXPECT_TRUE(module.Loaded());
        EXPECT_EQ(module.Error(), "");
    }
}

TEST_F(MediaModuleTest, HandsOnTheVolumesSetBeforeItLoaded) {
    MediaModule module({VARNELO_MEDIA_MODULE});
    ModuleAudio audio(module);
    audio.SetVolume(SoundGroup::Effects, 0);
    audio.SetVolume(SoundGroup::Voices, 100);
    audio.SetWaveGroup(SoundGroup::Effects);
    // Looped, so that the tone is still playing when the group is changed further down.
    ASSERT_TRUE(audio.PlayWave(File("tone.wav"), WaveMode::Loop, {}));
    EXPECT_TRUE(audio.WavePlaying());
    // Effects at 0: the device plays silence.
    ASSERT_TRUE(WaitFor([&] { return OutputSize() > 16 * 1024; }));
    // The wait above matters here: an output file still empty would also hold no sounding frames,
    // and the check would pass without proving anything.
    EXPECT_EQ(SoundingFrames(Output()), 0u);
    // The same wave as a voice, at full volume, sounds.
    const std::size_t at = OutputSize();
    // The wave is not started again, so the change of group has to reach the one already playing.
    // Counting from the size noted before the change leaves the silent part out.
    audio.SetWaveGroup(SoundGroup::Voices);
    ASSERT_TRUE(WaitFor([&] { return SoundingFrames(Output(), at) > 2000; }));
    audio.StopWave();
    EXPECT_FALSE(audio.WavePlaying());
}

TEST_F(MediaModuleTest, TheMoviesSoundGoesToTheProgramsAudioOutput) {
    MediaModule module({VARNELO_MEDIA_MODULE});
    ModuleAudio audio(module);
    // The movie is given only the module, never this object, so its sound can reach the output
    // only through what is installed here.
    InstallAudio(&audio);
    {
        // The inner scope destroys the movie before the output is uninstalled and goes away.
        ModuleMovie movie(module);
        EXPECT_EQ(movie.State(), MovieState::Closed);
        demo::MovieRecipe recipe;
        recipe.frames = 10;
        recipe.fps = 10;
        const auto file = vrtest::WriteTestMovie(dir, "a.avi", recipe);
        std::string reason;
        ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
        EXPECT_TRUE(module.Loaded());
        EXPECT_TRUE(movie.Info().HasAudio);
        EXPECT_EQ(movie.State(), MovieState::Open);
        movie.Start();
        QImage picture;
        int pictures = 0;
        // Polling is what hands over pictures and the end, so the wait itself drives the playback
        // and counts pictures on the way.
        EXPECT_TRUE(WaitFor(
            [&] {
                const MovieEvent event = movie.Poll(picture);
                if (event == MovieEvent::Picture) ++pictures;
                return event == MovieEvent::Ended;
            },
            20s));
        EXPECT_GT(pictures, 0);
        movie.Close();
        EXPECT_EQ(movie.State(), MovieState::Closed);
    }
    // The tone is at about a fifth of full scale: most frames of the second.
    EXPECT_GT(SoundingFrames(Output()), 40000u);
    InstallAudio(nullptr);
}

TEST_F(MediaModuleTest, ASilentMovieKeepsTheProgramsClock) {
    // Declared before the module and movie, and so destroyed after them. Its time moves only
    // through Advance.
    ManualTickClock clock(1000);
    InstallClock(&clock);
    VirtualAudio noDevice;  // no stream: the movie keeps the clock's time
    InstallAudio(&noDevice);
    MediaModule module({VARNELO_MEDIA_MODULE});
    ModuleMovie movie(module);
    demo::MovieRecipe recipe;
    // 5 frames at 10 a second last 500 ms. The loop below sleeps 100 times 5 ms, at least as long,
    // so a movie following real time would be due to end there.
    recipe.frames = 5;
    recipe.fps = 10;
    recipe.sound = false;
    const auto file = vrtest::WriteTestMovie(dir, "silent.avi", recipe);
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    movie.Start();
    QImage picture;
    // Real time passes, the program's clock stands: the movie does not end.
    for (int i = 0; i < 100; ++i) {
        EXPECT_NE(movie.Poll(picture), MovieEvent::Ended);
        std::this_thread::sleep_for(5ms);
    }
    // Past the 500 ms in one step. The clock then stands still again while the remaining events
    // are polled.
    clock.Advance(1000);
    EXPECT_TRUE(WaitFor([&] { return movie.Poll(picture) == MovieEvent::Ended; }));
    movie.Close();
    InstallAudio(nullptr);
    InstallClock(nullptr);
}

TEST_F(MediaModuleTest, WithoutAModulePlaysNothingAndWarnsOnce) {
    // A file of the right name that is found but cannot be loaded, to tell "cannot load" from
    // "cannot find".
    dir.Write("broken/varnelo-media.so", "not a shared object\n");
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> places;  // where it is looked for
        const char* error;                          // in the warning and the movie's reason
        std::vector<std::filesystem::path> named;   // in the error too
    };
    // Neither this path nor the installed one below is ever created.
    const auto none = dir / "none" / "varnelo-media.so";
    const auto installed = dir / "lib/varnelo/varnelo-media.so";
    const auto broken = dir / "broken" / "varnelo-media.so";
    const Case cases[] = {
        {"missing", {none, installed}, "cannot find varnelo-media.so", {none, installed}},
        {"broken", {none, broken}, "cannot load", {broken}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaModule module(c.places);
        ModuleAudio audio(module);
        ModuleMovie movie(module);
        // The capture spans four calls that need the module: the wave, the music, the stream and
        // the movie. The exact comparison at the end fails if a second one warns again.
        testing::internal::CaptureStderr();
        audio.SetVolume(SoundGroup::Effects, 50);
        // Even in Wait mode the call has to return without waiting: the callback fails the test if
        // it is run.
        EXPECT_FALSE(audio.PlayWave(File("tone.wav"), WaveMode::Wait, [] { ADD_FAILURE() << "waited"; }));
        EXPECT_FALSE(audio.WavePlaying());
        EXPECT_FALSE(audio.OpenMusic(File("tune.mid")));
        EXPECT_FALSE(audio.MusicOpen());
        EXPECT_FALSE(audio.StartStream());
        EXPECT_EQ(audio.StreamRate(), 0);
        std::string reason;
        // The file exists but is no movie. The reason must still carry the module's error, not a
        // complaint about the file.
        EXPECT_FALSE(movie.Open(File("tone.wav"), reason));
        EXPECT_EQ(movie.State(), MovieState::Closed);
        QImage picture;
        EXPECT_EQ(movie.Poll(picture), MovieEvent::None);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(module.Loaded());
        EXPECT_NE(module.Error().find(c.error), std::string::npos) << module.Error();
        for (const auto& place : c.named)
            EXPECT_NE(module.Error().find(place.string()), std::string::npos) << module.Error();
        EXPECT_NE(reason.find(module.Error()), std::string::npos) << reason;
        const std::string warning = vr::ProgramMessage("no sound or movies: " + module.Error()) + "\n";
        EXPECT_EQ(err, warning);
    }
    // SDL's disk driver creates this file when a device opens, so its absence shows that neither
    // case got that far.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.raw"));
}
