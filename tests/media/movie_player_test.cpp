// The movie seam's two players. The double on a virtual clock: a movie
// lasts its length in ticks, pauses hold it. The FFmpeg player on its
// decoder thread, in real time, with sound through the SDL output on the
// dummy driver, or on the disk driver to hear that the sound arrives:
// it plays to its end, pauses, and closes cleanly at any moment.

#include "common/platform/clock.h"
#include "engine/media/ffmpeg_movie.h"
#include "engine/media/sdl_audio.h"
#include "engine/media/virtual_audio.h"
#include "engine/media/virtual_movie.h"
#include "tests/media/movie_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kTickMs = 50;

// A second of movie: 10 pictures at 10 a second, with sound.
demo::MovieRecipe OneSecond() {
    demo::MovieRecipe recipe;
    recipe.frames = 10;
    recipe.fps = 10;
    return recipe;
}

class VirtualMoviePlay : public ::testing::Test {
protected:
    void SetUp() override { vr::InstallClock(&clock); }
    void TearDown() override { vr::InstallClock(nullptr); }

    // Polls once a tick until the movie ends; gives the ticks it took and
    // counts the pictures.
    int PlayToEnd(int pictures[], int limit = 1000) {
        QImage picture;
        for (int tick = 0; tick < limit; ++tick) {
            const vr::MovieEvent event = movie.Poll(picture);
            if (event == vr::MovieEvent::Picture) ++*pictures;
            if (event == vr::MovieEvent::Ended) return tick;
            clock.Advance(kTickMs);
        }
        return -1;
    }

    vr::ManualTickClock clock{5000};
    vr::VirtualMovie movie;
    vrtest::TempDir dir;
};

}  // namespace

TEST_F(VirtualMoviePlay, LastsItsLengthInTicksAndShowsEveryPicture) {
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", OneSecond());
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    EXPECT_EQ(movie.State(), vr::MovieState::Open);
    movie.SetPictureSize(320, 240);
    movie.Start();
    int pictures = 0;
    EXPECT_EQ(PlayToEnd(&pictures), 20);  // 1000 ms
    EXPECT_EQ(pictures, 10);
    EXPECT_EQ(movie.DroppedPictures(), 0);
    EXPECT_EQ(movie.State(), vr::MovieState::Ended);
    QImage picture;
    EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::None) << "the end is told once";
}

TEST_F(VirtualMoviePlay, SkipsPicturesATickTooLongPassesOver) {
    demo::MovieRecipe recipe = OneSecond();
    recipe.fps = 30;
    recipe.frames = 30;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", recipe);
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    movie.Start();
    int pictures = 0;
    const int ticks = PlayToEnd(&pictures);
    EXPECT_GE(ticks, 20);
    EXPECT_LE(ticks, 21);
    // At most one picture a tick; the others came due between two polls.
    EXPECT_LE(pictures, ticks);
    EXPECT_GE(pictures, 19);
    EXPECT_EQ(pictures + movie.DroppedPictures(), 30);
}

TEST_F(VirtualMoviePlay, APauseHoldsTheMovieAndItsEnd) {
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", OneSecond());
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    movie.Start();
    QImage picture;
    EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::Picture);
    clock.Advance(500);
    movie.Pause();
    clock.Advance(3000);
    EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::None);
    EXPECT_EQ(movie.State(), vr::MovieState::Paused);
    movie.Resume();
    int pictures = 0;
    // The remaining half second.
    EXPECT_EQ(PlayToEnd(&pictures), 10);
    EXPECT_EQ(pictures + 1 + movie.DroppedPictures(), 10);
}

TEST_F(VirtualMoviePlay, AFileThatCannotPlayLeavesNothingOpen) {
    std::string reason;
    EXPECT_FALSE(movie.Open(dir.Write("bad.avi", "RIFF").string(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(movie.State(), vr::MovieState::Closed);
    movie.Start();
    QImage picture;
    EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::None);
}

namespace {

class FfmpegMoviePlay : public ::testing::Test {
protected:
    // An output of the test's own, closed at its end, so that each test
    // opens the device with the driver it chose.
    void SetUp() override { vr::InstallAudio(&audio); }
    void TearDown() override {
        movie.Close();
        vr::InstallAudio(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Polls every 2 ms until the movie ends or `limit` passes; counts the
    // pictures shown.
    bool PlayToEnd(int& pictures, std::chrono::milliseconds limit = 20s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        QImage picture;
        while (std::chrono::steady_clock::now() < until) {
            switch (movie.Poll(picture)) {
                case vr::MovieEvent::Picture:
                    ++pictures;
                    EXPECT_FALSE(picture.isNull());
                    break;
                case vr::MovieEvent::Ended: return true;
                case vr::MovieEvent::None: break;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    vrtest::TempDir dir;
    vr::SdlAudio audio;
    vr::FfmpegMovie movie;
};

}  // namespace

TEST_F(FfmpegMoviePlay, PlaysToItsEndInItsOwnTimeWithAndWithoutSound) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "silent");
        demo::MovieRecipe recipe = OneSecond();
        recipe.sound = sound;
        const auto file = vrtest::WriteTestMovie(dir, sound ? "sound.avi" : "silent.avi", recipe);
        std::string reason;
        ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
        movie.SetPictureSize(80, 60);
        const auto started = std::chrono::steady_clock::now();
        movie.Start();
        int pictures = 0;
        ASSERT_TRUE(PlayToEnd(pictures));
        // It cannot end before its second has played, whatever the clock it follows.
        EXPECT_GE(std::chrono::steady_clock::now() - started, 950ms);
        EXPECT_EQ(pictures + movie.DroppedPictures(), 10) << "every picture is shown or skipped, once";
        EXPECT_GT(pictures, 0);
        EXPECT_EQ(movie.State(), vr::MovieState::Ended);
        movie.Close();
        EXPECT_EQ(movie.State(), vr::MovieState::Closed);
    }
}

TEST_F(FfmpegMoviePlay, APauseHoldsPicturesAndEnd) {
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", OneSecond());
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    movie.Start();
    movie.Pause();
    // Paused from the start: a second and a half, and still nothing.
    QImage picture;
    for (int i = 0; i < 75; ++i) {
        EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::None);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(movie.State(), vr::MovieState::Paused);
    movie.Resume();
    int pictures = 0;
    ASSERT_TRUE(PlayToEnd(pictures));
    EXPECT_EQ(pictures + movie.DroppedPictures(), 10);
}

TEST_F(FfmpegMoviePlay, ClosesCleanlyAtAnyMoment) {
    // Closing stops the decoder thread wherever it is: before the first
    // picture, with the queue full while paused, in the middle; and the
    // player opens the next movie afterwards.
    demo::MovieRecipe recipe = OneSecond();
    recipe.frames = 40;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", recipe);
    for (int wait : {0, 30, 200}) {
        for (const bool pause : {false, true}) {
            SCOPED_TRACE(std::to_string(wait) + (pause ? " ms, paused" : " ms"));
            std::string reason;
            ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
            movie.Start();
            if (pause) movie.Pause();
            QImage picture;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
            while (std::chrono::steady_clock::now() < until) {
                movie.Poll(picture);
                std::this_thread::sleep_for(2ms);
            }
            movie.Close();
            EXPECT_EQ(movie.State(), vr::MovieState::Closed);
            EXPECT_EQ(movie.Poll(picture), vr::MovieEvent::None);
        }
    }
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    EXPECT_EQ(movie.Info().Width, recipe.width);
}

TEST_F(FfmpegMoviePlay, FailsOnAFileItCannotDecode) {
    demo::MovieRecipe recipe = OneSecond();
    recipe.fourcc = "ZZZZ";
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", recipe);
    std::string reason;
    EXPECT_FALSE(movie.Open(file.string(), reason));
    EXPECT_NE(reason.find("ZZZZ"), std::string::npos) << reason;
    EXPECT_EQ(movie.State(), vr::MovieState::Closed);
}

TEST_F(FfmpegMoviePlay, ItsSoundReachesTheDevice) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", OneSecond());
    std::string reason;
    ASSERT_TRUE(movie.Open(file.string(), reason)) << reason;
    EXPECT_TRUE(movie.Info().HasAudio);
    movie.Start();
    int pictures = 0;
    EXPECT_TRUE(PlayToEnd(pictures));
    movie.Close();
    // The tone is at about a fifth of full scale: most frames of the second sound.
    const std::string raw = vrtest::ReadFile(dir / "out.raw");
    std::size_t sounding = 0;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        std::int16_t s[2];
        std::memcpy(s, raw.data() + i, sizeof s);
        if (s[0] != 0 || s[1] != 0) ++sounding;
    }
    EXPECT_GT(sounding, 40000u);
}
