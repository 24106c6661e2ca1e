// "aviplay" and "avistop": the file each line looks for, the rectangle and
// the request it leaves, and the click wait that holds with or without a
// movie.

#include "engine/script/TVrScript.h"
#include "engine/script/core/script_error.h"
#include "tests/script/script_fixture.h"

using namespace vr;

namespace {

class MovieCommands : public vrtest::ScriptFixtureOf<TVrScript> {
protected:
    void SetUp() override {
        ScriptFixtureOf::SetUp();
        script->GameConfig.MoviePath = (dir / "mov").string();
        // The commands only look for the files; their content is the player's.
        for (const char* movie : {"mov/op.avi", "mov/op.mpg", "mov/ed.AVI"}) dir.Write(movie, "movie");
    }
    void RunLines(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"**s"};
        all.insert(all.end(), lines.begin(), lines.end());
        Load(all);
        Run("s");
    }
    std::string Movie(const char* name) const { return (dir / "mov").string() + "\\" + name; }
};

}  // namespace

TEST_F(MovieCommands, APlayLineRequestsItsFileWithItsRectangle) {
    struct Case {
        const char* line;
        const char* file;  // AviFile as the command leaves it
        Rect rect;
    };
    const Case cases[] = {
        {"<<aviplay op", "op.avi", {0, 0, 0, 0}},
        {"<<aviplay op.mpg", "op.mpg", {0, 0, 0, 0}},
        {"<<aviplay op 0 0 320 240", "op.avi", {0, 0, 320, 240}},
        {"<<aviplay op,10,20,330", "op.avi", {10, 20, 330, 0}},
        {"<<aviplay op\t-5 7", "op.avi", {-5, 7, 0, 0}},
        // Letter case is the file system's business: the file is found.
        {"<<aviplay ED", "ED.avi", {0, 0, 0, 0}},
        // A fifth number has no place to go.
        {"<<aviplay op 1 2 3 4 5", "op.avi", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        script->Requests.AviRequest = kNoRequest;
        script->Render.AviRect = Rect{9, 9, 9, 9};
        RunLines({c.line});
        EXPECT_TRUE(script->WaitForClick);
        EXPECT_EQ(script->Requests.AviRequest, kMediaPlay);
        EXPECT_EQ(script->Requests.AviFile, Movie(c.file));
        EXPECT_EQ(script->Render.AviRect, c.rect);
    }
}

TEST_F(MovieCommands, AMissingMovieRequestsNothingButTheClickWaitStays) {
    for (const char* line : {"<<aviplay nothing", "<<aviplay op.avi.bak 0 0 320 240", "<<aviplay"}) {
        SCOPED_TRACE(line);
        script->Render.AviRect = Rect{1, 2, 3, 4};
        RunLines({line});
        EXPECT_TRUE(script->WaitForClick);
        EXPECT_EQ(script->Requests.AviRequest, kNoRequest);
        EXPECT_EQ(script->Render.AviRect, (Rect{1, 2, 3, 4})) << "the last rectangle is kept";
    }
}

TEST_F(MovieCommands, ASideThatIsNoNumberEndsTheCommandBeforeItsRequest) {
    Load({"**s", "<<aviplay op 0 zero 320 240"});
    script->NextTag = "s";
    EXPECT_THROW(Tick(), EConvertError);
    EXPECT_TRUE(script->WaitForClick);
    EXPECT_EQ(script->Requests.AviRequest, kNoRequest);
}

TEST_F(MovieCommands, AStopLineRequestsTheStopAndAResetForgetsTheRequest) {
    RunLines({"<<aviplay op", "<<avistop"});
    EXPECT_EQ(script->Requests.AviRequest, kMediaStop);
    script->Requests.AviRequest = kMediaPlaying;
    script->InitScriptSystem(true);
    EXPECT_EQ(script->Requests.AviRequest, kNoRequest);
}
