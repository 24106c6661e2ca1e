// The session fuzz_script plays its inputs in: an input plays the same
// whatever input came before it on the same session.

#include "fuzz/script_session.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// What a watcher sees of one input, and what it leaves in the flags.
class Transcript final : public vr::PlayObserver {
public:
    std::string text;
    void SectionStarted(const std::string& name) override { text += "section " + name + "\n"; }
    void MessageShown(const vr::StringList& lines) override {
        text += "message";
        for (const std::string& line : lines) text += " |" + line;
        text += "\n";
    }
    void ChoicesOffered(std::int32_t mode, const vr::StringList& captions) override {
        text += "choices " + std::to_string(mode) + " " + std::to_string(captions.size()) + "\n";
    }
    void Warning(const std::string&, std::int32_t, const std::string& warning) override {
        text += "warning " + warning + "\n";
    }
    void PointsArmed(bool image, std::size_t rectangles) override {
        text += "points " + std::to_string(image) + " " + std::to_string(rectangles) + "\n";
    }
};

std::string Play(fuzzing::ScriptSession& session, std::string_view input) {
    Transcript seen;
    session.Play(input, &seen, [&seen](const vr::TVrScript& script) {
        for (int group = 0; group < 100; ++group)
            for (int index = 0; index < 100; ++index)
                if (const std::int32_t value = script.Flags.FlagTable[group][index])
                    seen.text += "flag " + std::to_string(group * 100 + index) + " " + std::to_string(value) + "\n";
        seen.text += "next " + script.NextTag + " wait " + std::to_string(script.Waits.TimedWait) + " if " +
                     std::to_string(script.Conditions.IfBlockActive) + " select " +
                     std::to_string(script.Choices.SelectMode) + "\n";
    });
    return seen.text;
}

TEST(FuzzScriptSession, AnInputPlaysAsOnANewInterpreter) {
    // Each leaves something behind that a careless reset would carry over:
    // flags, a random draw (seeded with the clock's second), an open
    // condition, a long wait, a timed choice, armed click points, a save
    // point, a warning the next input would repeat.
    const char* before[] = {
        "++set f1 = 7\n++set f250 = 3\n++random f2 1000\n",
        "++if f1 == 0\n++set f3 = 1\n",
        "++wait 600\n>>\n",
        "<<select_t 5 0 はい いいえ\n>>a\n>>b\n**a\n++set f4 = 1\n",
        "##qset 0 0 640 480 a\n##qstart\n**a\n++set f5 = 1\n",
        "++svpoint opn start 序章\n++fooo\n",
    };
    // Inputs whose play depends on that state.
    const char* probes[] = {
        "++fooo\n++if f1 == 7\n++set f9 = 1\n++endif\n++random f2 1000\n>>\n**next\nnon\n>>\n",
        "++set f6 = 1\n>>nowait\n**next\nnon\n>>\n",
        "<<sys_sel 東 西\n>>east\n>>west\n**east\n++set f7 = 1\n**west\n++set f7 = 2\n",
    };
    vrtest::TempDir dir;
    for (const char* probe : probes) {
        std::string alone;
        {
            fuzzing::ScriptSession fresh(dir / "fresh");
            alone = Play(fresh, probe);
        }
        for (const char* input : before) {
            fuzzing::ScriptSession reused(dir / "reused");
            // Played long enough that the clock has moved past a second.
            for (int i = 0; i < 3; ++i) Play(reused, input);
            EXPECT_EQ(Play(reused, probe), alone) << "after:\n" << input << "\nprobe:\n" << probe;
        }
    }
}

// The game is a folder of the session's own: names are looked for in its
// data folders, and one that climbs out of the game is refused, as the
// player refuses it, even where a file is there.
TEST(FuzzScriptSession, NamesStayInsideTheGame) {
    vrtest::TempDir dir;
    dir.Write("outside.bmp", "not a picture");
    fuzzing::ScriptSession session(dir / "game");
    const std::string seen = Play(session, "<<back ..\\..\\outside.bmp\n<<back absent\n>>\n");
    EXPECT_NE(seen.find("warning \"graphic/../../outside.bmp\" leads outside the game's folders"), std::string::npos)
        << seen;
    EXPECT_NE(seen.find("warning picture \"graphic/absent\" not found"), std::string::npos) << seen;
}

}  // namespace
