// The interpreter with its subsystems: commands the core alone only logs
// are connected and run.

#include "engine/script/TVrScript.h"
#include "tests/script/script_fixture.h"

using namespace vr;

using StringVec = std::vector<std::string>;

class InterpreterCommands : public vrtest::ScriptFixtureOf<TVrScript> {};

// "clear" runs the screen command; tests/render counts the frames of a
// bare "clear" and of "clear n".
TEST_F(InterpreterCommands, ClearRunsTheScreenCommandAndIsNeverMessageText) {
    Load({"**s", "<<clear", "<<clear 1", "<<CLEAR", "--stop"});
    script->ScreenDirty = false;
    Run("s");
    EXPECT_TRUE(script->ScreenDirty);
    EXPECT_FALSE(Logged("未実装のコマンド：<<clear"));
    EXPECT_FALSE(Logged("未実装のコマンド：<<clear 1"));
    EXPECT_FALSE(Logged("未実装のコマンド：--stop"));
    EXPECT_TRUE(script->MessageLines.empty());
}

TEST_F(InterpreterCommands, SaveAndLoadRequestTheDialogWithTheTagToContinueAt) {
    const std::string longTag(70, 't');
    struct Case {
        std::string line;
        std::int32_t request;
        std::string tag;
    };
    const Case cases[] = {
        {"++save after", 1, "after"},
        {"++load after", 2, "after"},
        {"++save", 1, ""},
        {"++load " + longTag, 2, longTag.substr(0, 64)},
    };
    for (const auto& c : cases) {
        Load({"**s", c.line, "text"});
        Run("s");
        EXPECT_EQ(script->Requests.DataDialogRequest, c.request) << c.line;
        EXPECT_STREQ(script->Persist.SavePoint.AfterDialogTag, c.tag.c_str()) << c.line;
        EXPECT_EQ(script->MessageLines, (StringVec{"s", "text"})) << c.line;
    }
}
