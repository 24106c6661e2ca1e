#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "tests/support/name_pairs.h"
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

TEST(ExtensionOf, LastDotOfTheFileName) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"bg.bmp", ".bmp"},
        {"GRAPHIC\\bg.BMP", ".BMP"},
        {"a.b.c", ".c"},
        {"name.", "."},
        {"", ""},
        {"name", ""},
        {"dir.d\\name", ""},  // a dot in a folder's name
        {"dir.d/name", ""},
        {"dir\\name.x/", ""},  // nothing after the last separator
        {"/root.d/a\\b.wav", ".wav"},
        {"\x95\x5C.bmp", ".bmp"},  // "表": its second byte is the backslash byte
        {"x.\x95\x5C", ".\x95\x5C"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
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
        // Full-width Latin letters have no case; the ASCII name after them has.
        {"\\" + sjis::FromUtf8("ｄａｔａ") + "\\X.TXT", "ｄａｔａ/x.txt"},
        {"\\" + sjis::FromUtf8("ＤＡＴＡ") + "\\X.TXT", ""},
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

// Each pair's first name on disk, the second asked for by game data
// (Shift_JIS), alone in a script folder: found exactly when they are one
// name, by Resolve, FirstFile and ForWrite alike.
TEST(PathResolverNames, NamePairsOnDiskAsShiftJisAndUtf8) {
    for (const auto encoding : {vrtest::DiskEncoding::ShiftJis, vrtest::DiskEncoding::Utf8}) {
        for (const vrtest::NamePair& pair : vrtest::NamePairs()) {
            SCOPED_TRACE(std::string(pair.why) + ", on disk as " + vrtest::EncodingName(encoding));
            vrtest::TempDir dir;
            const fs::path file = dir.Write("scn/" + vrtest::OnDisk(pair.first, encoding), "x");
            const std::string wanted = sjis::FromUtf8(pair.second);
            const std::string path = dir.path().string() + "\\SCN\\" + wanted;
            PathResolver resolver;
            const auto found = resolver.Resolve(path);
            EXPECT_EQ(found.has_value(), pair.same);
            if (found) {
                EXPECT_EQ(*found, file);
            }
            // With its ending apart, as pictures and scripts are asked for.
            const std::string_view ending = ExtensionOf(wanted);
            const std::vector<std::string_view> endings = {".bmp", ending};
            const auto hit = resolver.FirstFile(path.substr(0, path.size() - ending.size()), endings);
            EXPECT_EQ(hit.has_value(), pair.same);
            if (hit) {
                EXPECT_EQ(hit->path, file);
            }
            // A rewrite replaces the same name and leaves another alone.
            const fs::path written = resolver.ForWrite(path);
            if (pair.same) {
                EXPECT_EQ(written, file);
            } else {
                EXPECT_EQ(written, dir / "scn" / pair.second);
            }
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
    const std::vector<std::string_view> endings = {".TXT", ".txt"};
    EXPECT_FALSE(resolver.Resolve(game + "\\script\\NEW.TXT"));
    EXPECT_FALSE(resolver.FirstFile(game + "\\script\\new", endings));
    dir.Write("Game/SCRIPT/new.txt", "x");
    EXPECT_TRUE(resolver.Resolve(game + "\\script\\NEW.TXT"));
    const auto hit = resolver.FirstFile(game + "\\script\\new", endings);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, dir / "Game/SCRIPT/new.txt");
    fs::remove(dir / "Game/SCRIPT/new.txt");
    EXPECT_FALSE(resolver.Resolve(game + "\\script\\NEW.TXT"));
    EXPECT_FALSE(resolver.FirstFile(game + "\\script\\new", endings));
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
        // Refused alike whether or not the place outside exists: a name
        // cannot ask what is there.
        {game + "\\script\\..\\..\\outside\\missing.txt", false},
        {game + "\\script\\..\\..\\nowhere\\x.txt", false},
        {game + "\\..", false},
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

// Names that differ only in their ending are found as trying each whole
// name in turn would find them: the first that is a regular file, from the
// index asked for.
TEST_F(PathResolverTest, FirstFileOfNamesWithEndings) {
    fs::create_directories(dir / "Game/SCRIPT/pic.BMP");  // a folder, not a picture
    dir.Write("Game/SCRIPT/pic.png", "x");
    dir.Write("Game/SCRIPT/pic.gef", "x");
    // The same name in raw Shift_JIS beside the UTF-8 one: as written, the
    // UTF-8 reading comes first.
    dir.Write("Game/グラフィック/" + sjis::FromUtf8("背景") + ".bmp", "x");
    // A name cut after the first byte of a character: on disk as the whole
    // name reads, its ending included.
    const std::string cutName = "x\x81";
    dir.Write("Game/SCRIPT/" + sjis::ToUtf8(cutName + ".png"), "x");
    const std::vector<std::string_view> pictures = {".BMP", ".PNG", ".GGF", ".GEF"};
    struct Case {
        std::string path;
        std::vector<std::string_view> endings;
        std::size_t from;
        std::optional<std::size_t> index;
        std::string expected;  // relative to the game folder
    };
    const std::string sjisFolder = sjis::FromUtf8("グラフィック");
    const Case cases[] = {
        {"\\script\\opn", {".TXT", ".GCS"}, 0, 1, "SCRIPT/Opn.GCS"},
        {"\\script\\opn", {".TXT", ".GCS"}, 2, std::nullopt, ""},
        {"\\script\\pic", pictures, 0, 1, "SCRIPT/pic.png"},
        {"\\script\\pic", pictures, 2, 3, "SCRIPT/pic.gef"},
        {"\\script\\PIC.PNG", {""}, 0, 0, "SCRIPT/pic.png"},
        {"\\" + sjisFolder + "\\" + sjis::FromUtf8("背景"), pictures, 0, 0, "グラフィック/背景.bmp"},
        {"\\" + sjisFolder + "\\" + sjis::FromUtf8("背景"), {".bmp"}, 0, 0, "グラフィック/背景.bmp"},
        {"\\script\\" + cutName, pictures, 0, 1, "SCRIPT/" + sjis::ToUtf8(cutName + ".png")},
        {"\\script\\missing", pictures, 0, std::nullopt, ""},
        {"\\nofolder\\opn", {".GCS"}, 0, std::nullopt, ""},
        // Not a plain name at the end: each whole name is looked up.
        {"\\script\\", {"opn.gcs"}, 0, 0, "SCRIPT/Opn.GCS"},
        {"\\script\\..", {"", "\\script\\opn.gcs"}, 0, 1, "SCRIPT/Opn.GCS"},
        {"\\script\\.", {""}, 0, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto hit = resolver.FirstFile(game + c.path, c.endings, c.from);
        ASSERT_EQ(hit.has_value(), c.index.has_value());
        // The same answer as IsFile on each whole name.
        std::optional<std::size_t> byIsFile;
        for (std::size_t i = c.from; i < c.endings.size() && !byIsFile; ++i) {
            if (resolver.IsFile(game + c.path + std::string(c.endings[i]))) byIsFile = i;
        }
        EXPECT_EQ(byIsFile, c.index);
        if (!hit) continue;
        EXPECT_EQ(hit->index, *c.index);
        EXPECT_TRUE(fs::equivalent(hit->path, dir / "Game" / c.expected));
    }
}

// The folder a name's path walked to is remembered; once it is gone (here
// renamed to another letter case), the path is walked again.
TEST_F(PathResolverTest, WalksAgainToAFolderThatMoved) {
    const std::vector<std::string_view> endings = {".BMP"};
    dir.Write("Game/Pics/pic.bmp", "x");
    const std::string pic = game + "\\pics\\pic";
    auto hit = resolver.FirstFile(pic, endings);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, dir / "Game/Pics/pic.bmp");
    fs::rename(dir / "Game/Pics", dir / "Game/PICS");
    hit = resolver.FirstFile(pic, endings);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, dir / "Game/PICS/pic.bmp");
    // Whole names take the same way.
    fs::rename(dir / "Game/PICS", dir / "Game/pIcS");
    EXPECT_EQ(resolver.Resolve(pic + ".BMP"), dir / "Game/pIcS/pic.bmp");
    EXPECT_FALSE(resolver.Resolve(pic + ".PNG"));
    fs::remove_all(dir / "Game/pIcS");
    EXPECT_FALSE(resolver.FirstFile(pic, endings));
    EXPECT_FALSE(resolver.Resolve(pic + ".BMP"));
    dir.Write("Game/pics/pic.bmp", "x");
    hit = resolver.FirstFile(pic, endings);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, dir / "Game/pics/pic.bmp");
}

// A name that is found outside the game roots is reported under its whole
// name and skipped; the search goes on with the next ending.
TEST_F(PathResolverTest, FirstFileSkipsNamesOutsideTheGameRoots) {
    dir.Write("outside/pic.bmp", "x");
    dir.Write("Game/pic.png", "x");
    std::vector<std::string> refused;
    resolver.SetGameRoots({dir / "Game"}, [&](std::string_view path) { refused.emplace_back(path); });
    const std::vector<std::string_view> endings = {".BMP", ".PNG"};
    const std::string up = game + "\\script\\..\\..\\outside\\pic";
    EXPECT_FALSE(resolver.FirstFile(up, endings));
    EXPECT_EQ(refused, std::vector<std::string>{up + ".BMP"});
    refused.clear();
    const std::string missing = game + "\\script\\..\\..\\nowhere\\pic";
    EXPECT_FALSE(resolver.FirstFile(missing, endings));
    EXPECT_EQ(refused, std::vector<std::string>{missing + ".BMP"});
    refused.clear();
    const auto hit = resolver.FirstFile(game + "\\script\\..\\pic", endings);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 1u);
    EXPECT_TRUE(refused.empty());
}
