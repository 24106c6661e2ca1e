// Warnings about what a script names but the game lacks: where they are
// written (debug log, watcher), the position they carry, and how a path
// is shown.

#include "common/platform/sjis.h"
#include "tests/script/script_fixture.h"

using vrtest::ScriptFixture;

namespace {

// One warning as the observer received it. The defaulted comparison lets whole lists be checked at
// once, including their order.
struct Warned {
    std::string file;
    std::int32_t line;
    std::string text;
    bool operator==(const Warned&) const = default;
};

// Keeps warnings in the order they arrive. The other callbacks are empty because PlayObserver
// needs them and these tests do not look at them.
class WarningWatcher final : public vr::PlayObserver {
public:
    void SectionStarted(const std::string&) override {}
    void MessageShown(const vr::StringList&) override {}
    void ChoicesOffered(std::int32_t, const vr::StringList&) override {}
    void Warning(const std::string& file, std::int32_t line, const std::string& text) override {
        warned.push_back({file, line, text});
    }
    std::vector<Warned> warned;
};

class Warnings : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // ShownPath and the warnings are tested against this folder, so the temporary folder plays
        // the part of the game's folder.
        vr::TVrSystem::SetProgramFolder(dir.path().string());
        script->Observer = &watcher;
    }
    void TearDown() override {
        // The watcher belongs to this class and is destroyed before the base's script, so the
        // pointer is taken back first. The program folder is set through a static function and
        // would otherwise outlast the test.
        script->Observer = nullptr;
        vr::TVrSystem::SetProgramFolder(std::string());
        ScriptFixture::TearDown();
    }
    WarningWatcher watcher;
};

}  // namespace

TEST_F(Warnings, AnUnknownCommandIsWarnedAboutAtItsLineAndPlayGoesOn) {
    Load({"**sec1-1", "++set f1 = 1", "<<fooo 1 2", "--", "++set f2 = 2", "@@nothing", "++set f3 = 3"});
    Run("sec1-1");
    // 1 + 2 + 3: each assignment ran, including those after an unknown command.
    EXPECT_EQ(Flag(1) + Flag(2) + Flag(3), 6);
    const std::vector<Warned> expected = {
        {"scn.txt", 3, "unknown command \"<<fooo 1 2\""},
        {"scn.txt", 4, "unknown command \"--\""},
        {"scn.txt", 6, "unknown command \"@@nothing\""},
    };
    EXPECT_EQ(watcher.warned, expected);
    EXPECT_TRUE(Logged("warning scn.txt:3: unknown command \"<<fooo 1 2\"")) << Log();
    EXPECT_TRUE(Logged("warning scn.txt:6: unknown command \"@@nothing\"")) << Log();
}

TEST_F(Warnings, AMissingScriptIsWarnedAboutAtTheChangeLine) {
    Load({"**sec1-1", "++changesec gone", "**sec2"});
    Run("sec1-1");
    // Stops the test here if nothing was recorded, since the next line reads element 0.
    ASSERT_EQ(watcher.warned.size(), 1u);
    EXPECT_EQ(watcher.warned[0], (Warned{"scn.txt", 2, "script \"gone\" not found (tried .GCS, .BIN, .TXT)"}));
}

TEST_F(Warnings, ARepeatAtTheSamePlaceIsWrittenOnce) {
    Load({"**sec1-1", "<<fooo", "<<fooo"});
    script->CurrentLine = 1;
    script->Warn("movie \"m.avi\" not found");
    script->Warn("movie \"m.avi\" not found");  // the request tried again on the next tick
    Run("sec1-1");
    // One from the repeated call plus one for each command line. Position and text together decide
    // what counts as a repeat.
    EXPECT_EQ(watcher.warned.size(), 3u);  // the same text on the next line is a new warning
    EXPECT_EQ(watcher.warned.back().line, 3);
}

TEST_F(Warnings, PathsAreShownRelativeToTheGameFolder) {
    const std::string game = script->System.GetPathName();
    struct Case {
        std::string sjisPath;
        std::string shown;
    };
    // Inside the game folder the prefix goes, doubled separators become one slash, and Shift-JIS
    // comes out as UTF-8. A path outside it stays whole, with only its separators changed.
    const Case cases[] = {
        {game + "\\grp\\bg01", "grp/bg01"},
        {game + "\\se\\\\x.wav", "se/x.wav"},
        {game + "\\" + vr::sjis::FromUtf8("画像\\背景"), "画像/背景"},
        {"\\nowhere.mid", "/nowhere.mid"},  // a folder that was not found: the name alone
        {"/elsewhere/bgm\\a.mid", "/elsewhere/bgm/a.mid"},
    };
    for (const Case& c : cases) EXPECT_EQ(script->ShownPath(c.sjisPath), c.shown) << c.sjisPath;
}

TEST_F(Warnings, WithoutALoadedScriptAWarningHasNoPosition) {
    script->Warn("something");
    script->WarnAt(dir / "SYSCFG.TXT", 0, "about the file");
    const std::vector<Warned> expected = {{"", 0, "something"}, {"SYSCFG.TXT", 0, "about the file"}};
    EXPECT_EQ(watcher.warned, expected);
    EXPECT_TRUE(Logged("warning something")) << Log();
    EXPECT_TRUE(Logged("warning SYSCFG.TXT: about the file")) << Log();
}
