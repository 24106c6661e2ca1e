// A game that cannot start as configured: the window's error boxes, and the
// line it reports about what is missing and where.

#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>

using vrtest::TestGame;

namespace {

namespace fs = std::filesystem;

// Compared with Boxes, which holds UTF-8, so the text has to match to the byte, line break
// included.
constexpr const char* kNoScriptBox = "該当するスクリプト・ファイルがありません。\n実行を中止します。";
constexpr const char* kNoSectionBox = "該当するスクリプト・タグがありません。\n実行を中止します。";

// Each case builds a fresh game, damages its folder, starts it and runs one tick, then checks the
// report, the config flag, the loop and the box together. The playable case is the control: it
// shows that an undamaged folder gives no report and no box.
TEST(StartProblems, TheWindowSaysWhatIsMissingBesideItsBox) {
    struct Case {
        const char* name;
        const char* script;                                // script\opn.txt
        std::function<void(const fs::path&)> spoil;        // applied to the game folder before the start
        std::function<std::string(const fs::path&)> line;  // the reported line; empty: none
        bool configMissing;
        const char* box;  // the error box, shown at the start or at the first tick
        bool started;     // the game loop runs
    };
    const Case cases[] = {
        {"playable", "**sec1-1\nこんにちは\n>>\n", [](const fs::path&) {},
         [](const fs::path&) { return std::string(); }, false, nullptr, true},
        {"no SYSCFG", "**sec1-1\n", [](const fs::path& game) { fs::remove(game / "SYSCFG.TXT"); },
         [](const fs::path& game) {
             // The whole line is compared, so the order of the tried names counts too.
             return "no SYSCFG.TXT in " + game.string() + " (tried SYSCFG.GCS, SYSCFG.BIN, SYSCFG.TXT)";
         },
         true, kNoScriptBox, false},
        {"unreadable SYSCFG", "**sec1-1\n",
         [](const fs::path& game) { fs::permissions(game / "SYSCFG.TXT", fs::perms::none); },
         [](const fs::path& game) { return "cannot read " + (game / "SYSCFG.TXT").string(); }, true, kNoScriptBox,
         false},
        {"no start script", "**sec1-1\n", [](const fs::path& game) { fs::remove(game / "script/opn.txt"); },
         [](const fs::path& game) {
             return "start-up script \"opn\" not found in " + (game / "script").string() +
                    " (tried opn.GCS, opn.BIN, opn.TXT)";
         },
         false, kNoScriptBox, false},
        {"no start section", "**sec2\nほか\n>>\n", [](const fs::path&) {},
         [](const fs::path&) { return std::string("section \"sec1-1\" is not in opn"); }, false, kNoSectionBox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not stop root, so the file would still open and the expected failure
        // would not come. The case is picked by its name: rename it here as well.
        if (std::string(c.name) == "unreadable SYSCFG" && geteuid() == 0) continue;  // root reads anything
        TestGame game(c.script);
        const fs::path folder = game.Folder().path();
        // The constructor has already written the files and Start has yet to read them, so damage
        // done here is what the window meets.
        c.spoil(folder);
        game.Start();
        // Read before the tick, so it tells whether the start itself set the loop running,
        // whatever the first tick does. With the section missing the loop is expected to run and
        // the box to appear as well.
        const bool started = game.Main().Loop().Enabled();
        game.Tick();

        const std::string line = c.line(folder);
        // An empty line means no report at all; otherwise the line has to be among the reports,
        // and others may stand beside it. The front() in the message is evaluated only on failure,
        // when the list has an entry.
        if (line.empty()) EXPECT_TRUE(game.Reports.empty()) << game.Reports.front();
        else
            EXPECT_NE(std::find(game.Reports.begin(), game.Reports.end(), line), game.Reports.end())
                << line << "\nreported: " << (game.Reports.empty() ? "nothing" : game.Reports.front());
        EXPECT_EQ(game.Main().ConfigMissing(), c.configMissing);
        EXPECT_EQ(started, c.started);
        if (c.box) {
            // Has to be an ASSERT: the next lines index Boxes[0]. A failure here ends the whole
            // test, later cases included.
            ASSERT_EQ(game.Boxes.size(), 1u);
            EXPECT_EQ(game.Boxes[0].first, vr::MessageKind::Error);
            EXPECT_EQ(game.Boxes[0].second, c.box);
        } else {
            EXPECT_TRUE(game.Boxes.empty());
        }
    }
}

}  // namespace
