#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vr;
namespace fs = std::filesystem;

TEST(SplitPath, SeparatorsAndShiftJis) {
    EXPECT_EQ(SplitPath("a\\b/c\\\\d"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The second byte of "表" is the backslash byte and splits nothing.
    EXPECT_EQ(SplitPath("\x95\x5C\\x"), (std::vector<std::string>{"\x95\x5C", "x"}));
    EXPECT_TRUE(SplitPath("").empty());
}

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Game/SCRIPT/Opn.GCS", "x");
        dir.Write("Game/グラフィック/背景.bmp", "x");  // a UTF-8 name on disk
        dir.Write("Game/ｄａｔａ/x.txt", "x");
        dir.Write(std::string("Game/raw\x95\x5C/y.txt"), "x");  // raw Shift_JIS bytes on disk
        game = (dir / "Game").string();
    }
    vrtest::TempDir dir;
    std::string game;
    PathResolver resolver;
};

TEST_F(PathResolverTest, MatchesComponentsWithoutRegardToCase) {
    struct Case {
        std::string path;
        std::string expected;  // relative to the game folder; "" = not found
    };
    const Case cases[] = {
        {"\\script\\opn.gcs", "SCRIPT/Opn.GCS"},
        {"/SCRIPT/OPN.GCS", "SCRIPT/Opn.GCS"},
        {"\\Script", "SCRIPT"},
        // Shift_JIS in game data finds the UTF-8 name on disk.
        {"\\" + sjis::FromUtf8("グラフィック") + "\\" + sjis::FromUtf8("背景") + ".BMP", "グラフィック/背景.bmp"},
        // Full-width Latin letters fold like ASCII.
        {"\\" + sjis::FromUtf8("ＤＡＴＡ") + "\\X.TXT", "ｄａｔａ/x.txt"},
        // Raw bytes are tried too.
        {std::string("\\RAW\x95\x5C\\Y.TXT"), std::string("raw\x95\x5C/y.txt")},
        {"\\script\\.\\..\\SCRIPT\\opn.gcs", "SCRIPT/Opn.GCS"},
        {"\\script\\missing.gcs", ""},
        {"\\nofolder\\opn.gcs", ""},
    };
    for (const auto& c : cases) {
        auto found = resolver.Resolve(game + c.path);
        if (c.expected.empty()) {
            EXPECT_FALSE(found) << c.path;
        } else {
            ASSERT_TRUE(found) << c.path;
            EXPECT_TRUE(fs::equivalent(*found, dir / "Game" / c.expected)) << c.path;
        }
    }
}

TEST_F(PathResolverTest, GameFolderWithNonAsciiUtf8Name) {
    // "テ" in UTF-8 ends in a byte that reads as a Shift_JIS lead byte: the
    // joining backslash after it must still separate.
    dir.Write("テ/script/opn.txt", "x");
    auto found = resolver.Resolve((dir / "テ").string() + "\\SCRIPT\\OPN.TXT");
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, dir / "テ/script/opn.txt"));
}

TEST_F(PathResolverTest, SeesFilesAddedAfterAListingWasCached) {
    EXPECT_FALSE(resolver.Resolve(game + "\\script\\NEW.TXT"));
    dir.Write("Game/SCRIPT/new.txt", "x");
    EXPECT_TRUE(resolver.Resolve(game + "\\script\\NEW.TXT"));
    fs::remove(dir / "Game/SCRIPT/new.txt");
    EXPECT_FALSE(resolver.Resolve(game + "\\script\\NEW.TXT"));
}

TEST_F(PathResolverTest, ForWriteReusesExistingSpellingAndKeepsNewNames) {
    EXPECT_EQ(resolver.ForWrite(game + "\\script\\OPN.gcs"), dir / "Game/SCRIPT/Opn.GCS");
    EXPECT_EQ(resolver.ForWrite(game + "\\script\\" + sjis::FromUtf8("新") + ".txt"), dir / "Game/SCRIPT/新.txt");
}

// With game roots set, a name that climbs out of every root is missing and
// reported once; climbing within a root, or into another root (an absolute
// data folder elsewhere, a disc), still finds the file.
TEST_F(PathResolverTest, NamesThatClimbOutOfTheGameRootsAreMissing) {
    dir.Write("outside/evil.txt", "x");
    dir.Write("Disc/GRP/bg.bmp", "x");
    std::vector<std::string> refused;
    resolver.SetGameRoots({dir / "Game", dir / "Disc"}, [&](std::string_view path) { refused.emplace_back(path); });
    struct Case {
        std::string path;
        bool found;
    };
    const std::string disc = (dir / "Disc").string();
    const Case cases[] = {
        {game + "\\script\\..\\..\\outside\\evil.txt", false},
        {game + "/script/../../outside/evil.txt", false},
        {game + "\\script\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\hostname", false},
        {game + "\\script\\..\\SCRIPT\\opn.gcs", true},
        {game + "\\script\\..\\..\\Disc\\grp\\BG.BMP", true},
        {disc + "\\grp\\bg.bmp", true},
        {(dir / "outside").string() + "\\evil.txt", true},  // no climbing: a folder as configured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        refused.clear();
        EXPECT_EQ(resolver.Resolve(c.path).has_value(), c.found);
        EXPECT_EQ(refused, c.found ? std::vector<std::string>{} : std::vector<std::string>{c.path});
    }
    // Without roots nothing is confined.
    resolver.SetGameRoots({});
    EXPECT_TRUE(resolver.Resolve(game + "\\script\\..\\..\\outside\\evil.txt"));
}
