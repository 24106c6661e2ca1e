// The demo game played from the title to the end by the real player windows
// through vrtool run, once for each route in games/demo/playthrough/ (and in
// English for each route in playthrough/en/, with --lang en): the
// transcript (sections, messages, choices, dialogs, boxes, the end and the
// flags) must be the one checked in beside the route. After a deliberate
// change to the demo, write the new transcript with
//   vrtool run GAME --input ROUTE.txt --flags > ROUTE.expected
// and read the difference before checking it in.

#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QString>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(DemoPlaythrough, EveryRouteGivesItsCheckedInTranscript) {
    const fs::path routes = fs::path(VARNELO_SOURCE_DIR) / "games/demo/playthrough";
    // The windows' platform: offscreen, or wayland in the runs under a compositor.
    const std::string platform =
        qEnvironmentVariable("VARNELO_RUN_PLATFORM", QString::fromLatin1("offscreen")).toStdString();
    int played = 0;
    for (const auto& entry : fs::directory_iterator(routes)) {
        if (entry.path().extension() != ".txt") continue;
        const fs::path expected = fs::path(entry.path()).replace_extension(".expected");
        ASSERT_TRUE(fs::exists(expected)) << "no transcript for " << entry.path();
        vrtest::TempDir work;
        const vrtest::ToolResult r =
            vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) + "' --flags --input '" +
                               entry.path().string() + "' --platform " + platform,
                           work);
        EXPECT_EQ(r.status, 0) << entry.path();
        EXPECT_EQ(r.err, "") << entry.path();  // every action was taken where it was meant
        EXPECT_EQ(r.out, vrtest::ReadFile(expected)) << entry.path();
        ++played;
    }
    EXPECT_GT(played, 0) << "no routes in " << routes;
}

// The routes of playthrough/en/ in the demo's English translation
// (translations/en.po): the same sections, flags and end as the game
// played as written, every text shown in English.
TEST(DemoPlaythrough, EveryEnglishRouteGivesItsCheckedInTranscript) {
    const fs::path routes = fs::path(VARNELO_SOURCE_DIR) / "games/demo/playthrough/en";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(routes)) {
        if (entry.path().extension() != ".txt") continue;
        const fs::path expected = fs::path(entry.path()).replace_extension(".expected");
        ASSERT_TRUE(fs::exists(expected)) << "no transcript for " << entry.path();
        vrtest::TempDir work;
        const vrtest::ToolResult r = vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) +
                                                        "' --lang en --flags --input '" + entry.path().string() + "'",
                                                    work);
        EXPECT_EQ(r.status, 0) << entry.path();
        EXPECT_EQ(r.err, "") << entry.path();
        EXPECT_EQ(r.out, vrtest::ReadFile(expected)) << entry.path();
        ++played;
    }
    EXPECT_GT(played, 0) << "no routes in " << routes;
}

namespace {

// Plays `route` (the save-load route, or its controller twin) into `home`;
// with `ownSaves`, with autosaves and a quick save (F5) before every click,
// as a player who uses them.
vrtest::ToolResult PlaySaveLoad(const fs::path& routes, const std::string& name, const vrtest::TempDir& home,
                                bool ownSaves) {
    vrtest::TempDir work;
    fs::path route = routes / name;
    if (ownSaves) {
        std::istringstream plain(vrtest::ReadFile(route));
        std::string withKeys;
        for (std::string line; std::getline(plain, line);)
            withKeys += (line == "click" ? "key F5\n" : "") + line + "\n";
        route = work.Write("save-load-own.txt", withKeys);
    }
    return vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) + "' --home '" + home.path().string() +
                              "' --input '" + route.string() + "'" + (ownSaves ? " --autosave" : ""),
                          work);
}

}  // namespace

// The save-load route's save files, byte for byte as the player wrote them
// before the text comforts, the thumbnails, the quick save and the
// autosaves came (checked in beside the route): with the comforts off,
// nothing of them enters a save, and the player's own saves, made or not,
// leave the slots and the index as they were. The same route played by the
// controller alone writes the same bytes: a pad does nothing a mouse could not.
TEST(DemoPlaythrough, SavesStayAsTheyWereWithTheComfortsOff) {
    struct Case {
        const char* route;
        bool ownSaves;
    };
    const Case cases[] = {{"save-load.txt", false}, {"save-load.txt", true}, {"pad-save-load.txt", false}};
    for (const Case& c : cases) {
        const bool ownSaves = c.ownSaves;
        SCOPED_TRACE(std::string(c.route) + (ownSaves ? " with the quick save and autosaves" : ""));
        const fs::path routes = fs::path(VARNELO_SOURCE_DIR) / "games/demo/playthrough";
        vrtest::TempDir home;
        const vrtest::ToolResult r = PlaySaveLoad(routes, c.route, home, ownSaves);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find("quicksave") != std::string::npos, ownSaves);
        const fs::path data = home / "data/varnelo";
        ASSERT_EQ(vrtest::SortedNames(data).size(), 1u);
        const fs::path saves = data / vrtest::SortedNames(data).front();
        std::istringstream expected(vrtest::ReadFile(routes / "save-load.saves"));
        int checked = 0;
        for (std::string line; std::getline(expected, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::string hash = line.substr(0, line.find(' '));
            const std::string name = line.substr(line.find(' ') + 1);
            const std::string bytes = vrtest::ReadFile(saves / name);
            const QByteArray sha = QCryptographicHash::hash(
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
            EXPECT_EQ(sha.toHex().toStdString(), hash) << name;
            ++checked;
        }
        EXPECT_EQ(checked, 2);
    }
}
