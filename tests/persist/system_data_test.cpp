/*
 * Checks that the script's 10000 flags go to SYSDAT.DAT in the save folder and come back. Saved
 * files are compared with bytes that Expected builds by itself: a 130-byte header, then each flag
 * as four bytes. Loading first matches the header's magic and game name and only then overwrites
 * flags, as far as the file reaches. A missing or foreign file leaves the flags alone, and a
 * failed save leaves the old file alone.
 */
#include "common/platform/sjis.h"
#include "engine/persist/save_folder.h"
#include "engine/script/TVrScript.h"
#include "tests/persist/persist_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>

using namespace vr;
using vrtest::HeaderBytes;
using vrtest::LE;

namespace {

class SystemData : public vrtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        script.GameConfig.AppName = "Orvendal";
    }

    std::filesystem::path File() const { return SaveDir("Orvendal") / "SYSDAT.DAT"; }

    // Every flag n holds n * 3 - 7, so that a misplaced flag shows.
    void FillFlags(TVrScript& s) {
        // Flag n lies at row n / 100, column n % 100: flag 5050 is [50][50] and gets 15143.
        for (int n = 0; n < 10000; ++n) s.Flags.FlagTable[n / 100][n % 100] = n * 3 - 7;
    }

    // The file as the layout table describes it, flag 0 first.
    std::string Expected(const std::string& appName, const TVrScript& s) const {
        std::string bytes = HeaderBytes(appName);
        for (int n = 0; n < 10000; ++n) bytes += LE(s.Flags.FlagTable[n / 100][n % 100]);
        return bytes;
    }

    TVrScript script;
};

}  // namespace

TEST_F(SystemData, WrittenByteForByteInTheSaveFolder) {
    FillFlags(script);
    // Picks both ends of the first row, the start of the second and the end of the table, with
    // negative values whose sign must survive.
    script.Flags.FlagTable[0][0] = 1;
    script.Flags.FlagTable[0][99] = INT_MIN;
    script.Flags.FlagTable[1][0] = 0x12345678;
    script.Flags.FlagTable[99][99] = -2;
    StartLog();
    script.SaveSystemData();
    const std::string bytes = vrtest::ReadFile(File());
    // 130 bytes of header and 10000 flags of 4 bytes make 40130.
    ASSERT_EQ(bytes.size(), 40130u);
    EXPECT_TRUE(bytes == Expected("Orvendal", script));
    EXPECT_EQ(bytes.substr(130, 4), std::string("\x01\x00\x00\x00", 4));
    // Row 1 starts 400 bytes after flag 0; 78 56 34 12 fixes the order as low byte first.
    EXPECT_EQ(bytes.substr(130 + 4 * 100, 4), std::string("\x78\x56\x34\x12", 4));  // flag 100
    EXPECT_FALSE(std::filesystem::exists(game / "SYSDAT.DAT"));                     // never in the game folder
    EXPECT_EQ(Log(), "セーブシステムデータ\nセーブシステムデータ完了！\n");
}

TEST_F(SystemData, SysldRestoresEveryFlagAtSyssv) {
    FillFlags(script);
    script.SaveSystemData();
    script.Flags.FlagTable[0][5] = 9;
    // The table is wiped and one flag set to 77, so the right values below must have come from the
    // file.
    std::memset(script.Flags.FlagTable, 0, sizeof script.Flags.FlagTable);
    script.Flags.FlagTable[50][50] = 77;
    StartLog();
    script.LoadSystemData();
    TVrScript expected;
    FillFlags(expected);
    EXPECT_EQ(std::memcmp(script.Flags.FlagTable, expected.Flags.FlagTable, sizeof expected.Flags.FlagTable), 0);
    EXPECT_EQ(Log(), "ロードシステムデータ\nロードシステムデータ完了！\n");
}

TEST_F(SystemData, HeaderDecidesWhetherTheFileIsRead) {
    struct Case {
        const char* what;
        std::string header;
        std::string appName;  // of the reading game
        bool accepted;
    };
    // Both texts are compared up to their first zero byte, ignoring ASCII case, and must match in
    // full: VRNELO101 and Orvendal2 fail. An empty name matches only an empty name. In the last
    // case ア is 83 41 and ヂ is 83 61; folding byte by byte would take 41 for "A" and 61 for "a"
    // and call the two names equal.
    const Case cases[] = {
        {"same game", HeaderBytes("Orvendal"), "Orvendal", true},
        {"magic in lower case", vrtest::Padded("vrnelo100", 65) + vrtest::Padded("Orvendal", 65), "Orvendal", true},
        {"name in another case", HeaderBytes("ORVENDAL"), "orvendal", true},
        {"bytes after the terminators",
         vrtest::Padded(std::string("VRNELO100\0xyz", 13), 65) + vrtest::Padded(std::string("Orvendal\0junk", 13), 65),
         "Orvendal", true},
        {"empty name, empty identity", HeaderBytes(""), "", true},
        {"another game", HeaderBytes("Raraduver"), "Orvendal", false},
        {"identity written empty", HeaderBytes(""), "Orvendal", false},
        {"empty name reading a named file", HeaderBytes("Orvendal"), "", false},
        {"another magic", vrtest::Padded("VRNELO101", 65) + vrtest::Padded("Orvendal", 65), "Orvendal", false},
        {"magic without terminator", std::string(65, 'V') + vrtest::Padded("Orvendal", 65), "Orvendal", false},
        {"longer name", HeaderBytes("Orvendal2"), "Orvendal", false},
        // A Shift_JIS name: only its ASCII letters have a case.
        {"Shift_JIS name, ASCII in another case", HeaderBytes(sjis::FromUtf8("表示Game")), sjis::FromUtf8("表示GAME"),
         true},
        {"trail bytes 41 and 61 (ア, ヂ)", HeaderBytes(sjis::FromUtf8("アルバ")), sjis::FromUtf8("ヂルバ"), false},
    };
    for (const Case& c : cases) {
        std::string bytes = c.header;
        for (int n = 0; n < 10000; ++n) bytes += LE(5);
        TVrScript reader;
        reader.GameConfig.AppName = c.appName;
        // GameFolderName gives the folder the reader will look in, also for the empty and the
        // Shift_JIS names; with the file elsewhere, a refusal would pass merely because nothing
        // was found.
        std::filesystem::create_directories(SaveDir(vr::persist::GameFolderName(c.appName)));
        std::ofstream(SaveDir(vr::persist::GameFolderName(c.appName)) / "SYSDAT.DAT", std::ios::binary) << bytes;
        reader.Flags.FlagTable[3][3] = -1;
        reader.LoadSystemData();
        // The file's flags are all 5, so 5 means it was read and -1 that it was refused.
        EXPECT_EQ(reader.Flags.FlagTable[3][3], c.accepted ? 5 : -1) << c.what;
    }
}

TEST_F(SystemData, ShortFileReplacesOnlyWhatItHolds) {
    // Three whole flags, then two bytes of the fourth.
    std::string bytes = HeaderBytes("Orvendal") + LE(10) + LE(11) + LE(12) + std::string("\xAA\xBB", 2);
    std::filesystem::create_directories(SaveDir("Orvendal"));
    std::ofstream(File(), std::ios::binary) << bytes;
    FillFlags(script);
    // Four different bytes show which were replaced: AA and BB land on 44 and 33, the low two, and
    // 1122 stays.
    script.Flags.FlagTable[0][3] = 0x11223344;
    script.LoadSystemData();
    EXPECT_EQ(script.Flags.FlagTable[0][0], 10);
    EXPECT_EQ(script.Flags.FlagTable[0][2], 12);
    EXPECT_EQ(script.Flags.FlagTable[0][3], 0x1122BBAA);  // the cut value's low bytes only
    EXPECT_EQ(script.Flags.FlagTable[0][4], 4 * 3 - 7);
    EXPECT_EQ(script.Flags.FlagTable[99][99], 9999 * 3 - 7);

    // Only part of the header: nothing is read.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "VRNELO100";
    // The load above left 10 here; a file of 9 bytes must not change the new value.
    script.Flags.FlagTable[0][0] = 1;
    script.LoadSystemData();
    EXPECT_EQ(script.Flags.FlagTable[0][0], 1);
}

TEST_F(SystemData, LongerFileIsReadUpToItsLayout) {
    TVrScript writer;
    writer.GameConfig.AppName = "Orvendal";
    FillFlags(writer);
    writer.SaveSystemData();
    std::ofstream(File(), std::ios::binary | std::ios::app) << std::string(100000, '\x7F');
    script.LoadSystemData();
    EXPECT_EQ(script.Flags.FlagTable[99][99], 9999 * 3 - 7);
}

TEST_F(SystemData, MissingFileLeavesTheFlags) {
    script.Flags.FlagTable[1][1] = 42;
    StartLog();
    script.LoadSystemData();
    EXPECT_EQ(script.Flags.FlagTable[1][1], 42);
    // Just the starting line: the one that reports completion must not follow when nothing was
    // read.
    EXPECT_EQ(Log(), "ロードシステムデータ\n");
}

TEST_F(SystemData, FailedWriteKeepsTheOldFileAndIsLogged) {
    FillFlags(script);
    script.SaveSystemData();
    const std::string before = vrtest::ReadFile(File());
    script.Flags.FlagTable[0][0] = 999;
    StartLog();
    {
        vrtest::FileSizeLimit limit(1000);  // the disk fills after 1000 bytes
        script.SaveSystemData();
    }
    EXPECT_TRUE(vrtest::ReadFile(File()) == before);
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), std::vector<std::string>{"SYSDAT.DAT"});
    EXPECT_EQ(script.Flags.FlagTable[0][0], 999);
    const std::string log = Log();
    // Only the start of the failure line is fixed here; the text after the space is left open.
    EXPECT_NE(log.find("セーブシステムデータ失敗！ "), std::string::npos) << log;
    EXPECT_EQ(log.find("完了"), std::string::npos) << log;
}
