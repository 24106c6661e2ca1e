/*
 * Checks how a game name becomes a folder below the per-user data folder, and which data file
 * names are accepted and how they are found. The first two tests are tables of strings. The
 * fixture tests point XDG_DATA_HOME or HOME at temporary folders and look at the paths returned
 * and at the disk.
 */
#include "common/platform/sjis.h"
#include "engine/persist/save_folder.h"
#include "tests/persist/persist_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vr;

TEST(SaveFolder, GameFolderNameStaysInsideTheDataFolder) {
    struct Case {
        std::string appName;  // Shift_JIS
        std::string folder;   // UTF-8
    };
    // Separators and control characters become underscores and a leading dot gets one in front, so
    // "../../etc" ends as the single component "_.._.._etc".
    const Case cases[] = {
        {"Orvendal", "Orvendal"},
        {"", "_"},
        {".", "_."},
        {"..", "_.."},
        {"../../etc", "_.._.._etc"},
        {"/abs", "_abs"},
        {"a\\b/c", "a_b_c"},
        {".hidden", "_.hidden"},
        {"line\nbreak\t", "line_break_"},
        {"My Game 2", "My Game 2"},
        {sjis::FromUtf8("ヴァルネロ"), "ヴァルネロ"},
        {sjis::FromUtf8("ソフト"), "ソフト"},  // 0x5C as a second byte is no separator
    };
    for (const Case& c : cases) EXPECT_EQ(persist::GameFolderName(c.appName), c.folder) << c.appName;
}

TEST(SaveFolder, PlainFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Two dots are refused even inside a name, as in "a..b", while a single dot passes.
    const Case cases[] = {
        {"VRDIDX", true},      {"SAVE.IDX", true}, {"Dedive0", true}, {sjis::FromUtf8("ソフト0"), true},
        {"", false},           {"..", false},      {"a..b", false},   {"../VRDIDX", false},
        {"..\\VRDIDX", false}, {"a/b", false},     {"a\\b", false},   {"/etc/passwd", false},
        {"\\abs", false},      {"C:\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(persist::IsPlainFileName(c.name), c.plain) << c.name;
}

class SaveFolderLocation : public vrtest::GameFixture {};

TEST_F(SaveFolderLocation, FollowsXdgDataHomeElseHome) {
    EXPECT_EQ(persist::SaveFolder("Orvendal"), home / "varnelo" / "Orvendal");
    EXPECT_EQ(persist::SaveFolder("../x"), home / "varnelo" / "_.._x");

    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    vrtest::TempDir user;
    setenv("HOME", user.path().c_str(), 1);
    // An empty value and a relative one both count as unset, so the folder falls back to HOME.
    for (const char* dataHome : {"", "relative/not/used"}) {
        setenv("XDG_DATA_HOME", dataHome, 1);
        EXPECT_EQ(persist::SaveFolder("G"), user / ".local" / "share" / "varnelo" / "G") << dataHome;
    }
    // TearDown restores XDG_DATA_HOME but not HOME, so that is done here.
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(SaveFolderLocation, FilesAreFoundWithoutRegardToCaseAndWrittenInTheFolder) {
    EXPECT_FALSE(persist::FindDataFile("G", "VRDIDX"));  // no folder yet
    auto target = persist::DataFileForWrite("G", "VRDIDX");
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, SaveDir("G") / "VRDIDX");
    EXPECT_TRUE(std::filesystem::is_directory(SaveDir("G")));
    std::ofstream(SaveDir("G") / "dedive0") << "x";
    EXPECT_EQ(persist::FindDataFile("G", "Dedive0"), SaveDir("G") / "dedive0");
    EXPECT_EQ(persist::DataFileForWrite("G", "DEDIVE0"), SaveDir("G") / "dedive0");  // no twin
    // This would lead back to the existing file, yet the name is refused for its backslashes.
    EXPECT_FALSE(persist::FindDataFile("G", "..\\G\\dedive0"));
    EXPECT_FALSE(persist::DataFileForWrite("G", "../escape"));
    EXPECT_FALSE(std::filesystem::exists(home / "varnelo" / "escape"));
}
