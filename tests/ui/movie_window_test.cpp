// Movies in the real main window, through the movie double on the virtual
// clock (and the FFmpeg player, loaded from the media module as the program
// loads it, where its thread matters): the picture on
// screen at its rectangle, the end and a click or Enter going on like a
// click, a file that cannot play, pausing while minimised, and stopping on
// a new game and on closing.

#include "engine/media/media_module_loader.h"
#include "engine/media/module_movie.h"
#include "engine/media/virtual_audio.h"
#include "engine/media/virtual_movie.h"
#include "games/demo/movie_files.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::TestGame;

namespace {

constexpr const char* kFolders = "MoviePath=\\mov\n";

// The movie, then a message after it.
std::string PlayScript(const std::string& command) {
    return "**sec1-1\n<<back red\n<<draw 0 bg\n" + command + "\n>>\n**non\nその後。\n>>\n";
}

bool Near(QRgb pixel, std::uint32_t colour) {
    return std::abs(qRed(pixel) - static_cast<int>((colour >> 16) & 0xFF)) < 24 &&
           std::abs(qGreen(pixel) - static_cast<int>((colour >> 8) & 0xFF)) < 24 &&
           std::abs(qBlue(pixel) - static_cast<int>(colour & 0xFF)) < 24;
}

class MovieWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAudio(&audio);
        InstallMovie(&movie);
    }
    void TearDown() override {
        game.reset();
        InstallMovie(nullptr);
        InstallAudio(nullptr);
    }

    // The game with mov/op.avi: 160 x 120, one second at 10 pictures a second.
    void Make(const std::string& command) {
        game = std::make_unique<TestGame>(PlayScript(command), kFolders);
        std::filesystem::create_directories(game->Folder() / "mov");
        demo::MovieRecipe recipe;
        recipe.frames = 10;
        recipe.fps = 10;
        std::string error;
        ASSERT_TRUE(demo::WriteMovie((game->Folder() / "mov/op.avi").string(), recipe, error)) << error;
    }
    bool MessageUp() const { return game->Script().WaitForClick && game->Script().MessageLines.size() > 1; }
    std::int32_t Request() { return game->Script().Requests.AviRequest; }

    VirtualAudio audio;
    VirtualMovie movie;
    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST_F(MovieWindow, AMovieFillsTheScreenAndItsEndActsAsTheClick) {
    Make("<<aviplay op");
    game->Start();
    game->Tick();
    EXPECT_EQ(Request(), kMediaPlaying);
    EXPECT_EQ(movie.PictureSize(), QSize(640, 480)) << "160 x 120 fitted to the screen";
    EXPECT_TRUE(Near(game->Screen().pixel(5, 5), demo::MovieFrameColour(0)));
    EXPECT_TRUE(Near(game->Screen().pixel(635, 475), demo::MovieFrameColour(0)));
    game->Tick(10);  // 500 ms in
    EXPECT_TRUE(Near(game->Screen().pixel(320, 240), demo::MovieFrameColour(5)));
    EXPECT_FALSE(MessageUp());
    EXPECT_TRUE(game->Script().WaitForClick);
    game->Tick(10);  // the end, and the next section on the same tick
    EXPECT_EQ(Request(), kNoRequest);
    EXPECT_EQ(movie.State(), MovieState::Closed);
    EXPECT_TRUE(MessageUp());
    EXPECT_EQ(game->Screen().pixel(320, 100), vrtest::kRedBack) << "the game screen is back";
}

TEST_F(MovieWindow, AClickOrEnterStopsTheMovieAndTheScriptGoesOn) {
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "Enter");
        Make("<<aviplay op");
        game->Start();
        game->Tick(3);
        ASSERT_EQ(movie.State(), MovieState::Playing);
        if (click) {
            game->ClickAt({320, 200});
        } else {
            game->Key(Qt::Key_Return);
        }
        EXPECT_EQ(movie.State(), MovieState::Closed);
        EXPECT_EQ(Request(), kNoRequest);
        EXPECT_FALSE(game->Script().WaitForClick);
        EXPECT_EQ(game->Screen().pixel(320, 100), vrtest::kRedBack);
        game->Tick();
        EXPECT_TRUE(MessageUp());
    }
}

TEST_F(MovieWindow, ARectanglePlacesTheMovieOverTheGameScreen) {
    Make("<<aviplay op 100 50 260 170");
    game->Start();
    game->Tick();
    EXPECT_EQ(movie.PictureSize(), QSize(160, 120));
    const QImage& screen = game->Screen();
    EXPECT_TRUE(Near(screen.pixel(101, 51), demo::MovieFrameColour(0)));
    EXPECT_TRUE(Near(screen.pixel(258, 168), demo::MovieFrameColour(0)));
    for (const QPoint outside : {QPoint(99, 100), QPoint(261, 100), QPoint(180, 49), QPoint(180, 171)})
        EXPECT_EQ(screen.pixel(outside), vrtest::kRedBack) << outside.x() << "," << outside.y();
}

TEST_F(MovieWindow, TheRectangleTheScreenShowsItIn) {
    struct Case {
        Rect rect;
        QSize movie;
        QRect area;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {160, 120}, {0, 0, 640, 480}},
        {{0, 0, 0, 0}, {320, 120}, {0, 120, 640, 240}},  // wide: bars above and below
        {{0, 0, 0, 0}, {100, 200}, {200, 0, 240, 480}},  // tall: bars at the sides
        {{0, 0, 320, 240}, {160, 120}, {0, 0, 320, 240}},
        {{600, 400, 800, 600}, {160, 120}, {600, 400, 200, 200}},  // partly off the screen: cut when drawn
        {{50, 50, 50, 90}, {160, 120}, {0, 0, 640, 480}},          // nothing inside: the whole screen
        {{0, 0, 100000, 100000}, {160, 120}, {0, 0, 1280, 1280}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::MovieArea(c.rect, c.movie), c.area)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    }
}

TEST_F(MovieWindow, AFileThatCannotPlayEndsAtOnceAndSaysWhy) {
    Make("<<aviplay bad");
    game->Folder().Write("mov/bad.avi", "RIFF\x10\0\0\0AVI LIST");
    game->Start();
    testing::internal::CaptureStderr();
    game->Tick();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot play the movie"), std::string::npos) << err;
    EXPECT_NE(err.find("bad.avi"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Request(), kNoRequest);
    EXPECT_FALSE(game->Script().WaitForClick);
    game->Tick();
    EXPECT_TRUE(MessageUp());
}

TEST_F(MovieWindow, AMissingFileKeepsTheClickWaitWithNothingShown) {
    Make("<<aviplay none");
    game->Start();
    game->Tick(30);
    EXPECT_EQ(Request(), kNoRequest);
    EXPECT_EQ(movie.State(), MovieState::Closed);
    EXPECT_TRUE(game->Script().WaitForClick);
    EXPECT_FALSE(MessageUp());
    game->ClickAt({320, 200});
    game->Tick();
    EXPECT_TRUE(MessageUp());
}

TEST_F(MovieWindow, MinimisingPausesTheMovieAndRestoringResumesIt) {
    Make("<<aviplay op");
    game->Start();
    game->Tick(4);  // 200 ms in
    game->Main().aeMainMinimize();
    EXPECT_EQ(movie.State(), MovieState::Paused);
    game->Clock().Advance(5000);
    game->Main().aeMainRestore();
    EXPECT_EQ(movie.State(), MovieState::Playing);
    game->Tick(16);  // 950 ms of movie
    EXPECT_EQ(Request(), kMediaPlaying);
    EXPECT_FALSE(MessageUp());
    game->Tick(1);
    EXPECT_TRUE(MessageUp());
}

TEST_F(MovieWindow, ANewGameOrClosingStopsTheDecoderThread) {
    // The FFmpeg player itself, on the virtual clock (the audio double has
    // no device, so the movie keeps the clock's time).
    MediaModule module({VARNELO_MEDIA_MODULE});
    ModuleMovie ffmpeg(module);
    InstallMovie(&ffmpeg);
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closing" : "new game");
        Make("<<aviplay op");
        game->Start();
        game->Tick(3);
        ASSERT_EQ(ffmpeg.State(), MovieState::Playing);
        if (close) {
            game->Main().ExitConfirmed = true;
            game->Main().close();
        } else {
            game->Main().ResetGame(true);
        }
        EXPECT_EQ(ffmpeg.State(), MovieState::Closed);
        EXPECT_EQ(Request(), kNoRequest);
        game.reset();
    }
    EXPECT_TRUE(module.Loaded());
    InstallMovie(&movie);
}
