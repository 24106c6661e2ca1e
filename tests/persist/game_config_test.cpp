/*
 * Checks how SYSCFG settings reach a script's GameConfig fields. Most tests write a file into a
 * fresh folder, make that the program folder, call LoadGameConfig and read the fields back by key
 * number; the length test calls SetGameConfig directly and needs no folder. The program folder is
 * set through a static call, so a GameFolder has to exist before the load that should read from
 * it. CharSet lines are the exception: they go to a hook and fill no field.
 */
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/debug_log.h"
#include "engine/script/TVrScript.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vr;

namespace {

// A game folder holding the given SYSCFG files, set as the program folder.
struct GameFolder {
    vrtest::TempDir dir;
    // dir is a member, so it is built before this body runs and its path is ready to use.
    GameFolder() { TVrSystem::SetProgramFolder(dir.path().string()); }
};

// Reads through the table's pointer to member. The key is not range-checked here, so it must be an
// index the table has.
std::string Field(const TVrScript& s, int key) { return s.GameConfig.*kGameConfigKeys[key].field; }

}  // namespace

TEST(GameConfig, LineRules) {
    struct Case {
        const char* text;  // one SYSCFG.TXT
        // Index into kGameConfigKeys, which also picks the field to read back.
        int key;
        const char* expected;
    };
    // A separator after the value ends it, just as one after the key starts it:
    // "DataIndex=SAVE=IDX" keeps "SAVE", and the tab in the ScriptPath line cuts off ";old". A ";"
    // inside a value stays. RegName alone gains a prefix, "\Software".
    const Case cases[] = {
        {"AppName=Orvendal\r\n", 0, "Orvendal"},
        {"appname=Orvendal\r\n", 0, "Orvendal"},      // keys ignore case
        {"AppName =Orvendal\r\n", 0, ""},             // a blank belongs to the key
        {"AppName= Orvendal \r\n", 0, " Orvendal "},  // and to the value
        {"AppName\tOrvendal\r\n", 0, "Orvendal"},     // a tab separates too
        {"AppName==\t=Orvendal\r\n", 0, "Orvendal"},  // runs of separators are one
        {"AppName=\r\n", 0, ""},                      // no value sets nothing
        {";AppName=Orvendal\r\n", 0, ""},             // comment line
        {"AppName=;Orvendal\r\n", 0, ""},             // a value starting ";" is a comment
        {"AppName=Orv;end, al\r\n", 0, "Orv;end, al"},
        {"AppName Orvendal\r\n", 0, ""},  // no separator: no key
        {"AppName=First\r\nAppName=Second\r\n", 0, "Second"},
        {"ScriptPath=Data\\Script\t;old\r\n", 3, "Data\\Script"},
        {"DataIndex=SAVE=IDX\r\n", 12, "SAVE"},
        {"RegName=\\Studio\\Title\r\n", 2, "\\Software\\Studio\\Title"},
        {"EXENAME=brisel.exe\n", 1, "brisel.exe"},
        {"GraphicsPath=\\grp\n", 4, "\\grp"},
        {"VoicePath=\\voice\n", 5, "\\voice"},
        {"BgmPath=\\bgm\n", 6, "\\bgm"},
        {"SePath=\\se\n", 7, "\\se"},
        {"MoviePath=\\movie\n", 8, "\\movie"},
        {"MsgWndBG=msgbg.bmp\n", 9, "msgbg.bmp"},
        {"StartUpFile=opn2\n", 10, "opn2"},
        {"StartUpTag=sec5\n", 11, "sec5"},
        {"DataIndexStr=----\n", 13, "----"},
        {"Unknown=1\nAppName=X\n", 0, "X"},
    };
    for (const Case& c : cases) {
        GameFolder game;
        game.dir.Write("SYSCFG.TXT", c.text);
        TVrScript script;
        script.LoadGameConfig();
        EXPECT_EQ(Field(script, c.key), c.expected) << c.text;
        // The remaining text fields must stay empty, so a value stored under the wrong key fails
        // even when the expected field is right.
        for (int other = 0; other < kCharSetKey; ++other) {
            if (other != c.key) {
                EXPECT_EQ(Field(script, other), "") << c.text << " key " << other;
            }
        }
    }
}

TEST(GameConfig, CharSetLinesGoToTheTextAttributeHookInOrder) {
    GameFolder game;
    // The third line has no value, so the hook is expected to run twice, not three times.
    game.dir.Write("SYSCFG.TXT", "CharSet=MS Gothic;16\r\ncharset=Mincho;24;bold\r\nCharSet=\r\n");
    TVrScript script;
    std::vector<std::string> seen;
    // Set before the load, because the hook is called while the lines are being read.
    script.Persist.TextAttributeHook = [&](const char* a) { seen.emplace_back(a); };
    script.LoadGameConfig();
    EXPECT_EQ(seen, (std::vector<std::string>{"MS Gothic;16", "Mincho;24;bold"}));
    for (int key = 0; key < kCharSetKey; ++key) EXPECT_EQ(Field(script, key), "");

    TVrScript noHook;  // nothing to receive them: dropped without harm
    noHook.LoadGameConfig();
}

TEST(GameConfig, OverLongValuesAreCutToTheirField) {
    const std::string sjisA = sjis::FromUtf8("ア");  // two bytes
    struct Case {
        int key;
        std::string value;
        std::string expected;
    };
    // Limits are in bytes: 64 for key 0, 259 for key 3. With 63 letters, a two-byte character
    // would end at 65 and is dropped whole; with 62 it ends at 64 and fits. For key 2, the 9 bytes
    // of "\Software" leave 250 of the 259.
    const Case cases[] = {
        {0, std::string(64, 'a'), std::string(64, 'a')},
        {0, std::string(65, 'a'), std::string(64, 'a')},
        {0, std::string(300, 'a'), std::string(64, 'a')},
        {3, std::string(259, 'p'), std::string(259, 'p')},
        {3, std::string(260, 'p'), std::string(259, 'p')},
        // A double-byte character that would straddle the limit is left out.
        {0, std::string(63, 'a') + sjisA, std::string(63, 'a')},
        {0, std::string(62, 'a') + sjisA, std::string(62, 'a') + sjisA},
        // "\Software" counts against the field.
        {2, std::string(260, 'r'), "\\Software" + std::string(250, 'r')},
    };
    for (const Case& c : cases) {
        TVrScript script;
        script.SetGameConfig(c.key, c.value.c_str());
        EXPECT_EQ(Field(script, c.key), c.expected) << c.key << " " << c.value.size();
    }

    TVrScript script;
    script.SetGameConfig(15, "x");  // numbers outside the table do nothing
    script.SetGameConfig(-1, "x");
    script.SetGameConfig(0, nullptr);
    EXPECT_EQ(script.GameConfig.AppName, "");
}

TEST(GameConfig, ContainerOrderAndMissingFile) {
    {
        // All three containers are present, and the GCS one wins.
        GameFolder game;
        TVrBinIO io;
        ASSERT_TRUE(io.GCSSaveFile({"AppName=FromGCS"}, game.dir / "SYSCFG.GCS"));
        ASSERT_TRUE(io.BINSaveFile({"AppName=FromBIN"}, game.dir / "SYSCFG.BIN"));
        game.dir.Write("SYSCFG.TXT", "AppName=FromTXT\r\n");
        TVrScript script;
        script.LoadGameConfig();
        EXPECT_EQ(script.GameConfig.AppName, "FromGCS");
    }
    {
        GameFolder game;
        TVrBinIO io;
        // The lower-case name is found too, and BIN is taken ahead of TXT.
        ASSERT_TRUE(io.BINSaveFile({"AppName=FromBIN", "StartUpTag=s1"}, game.dir / "syscfg.bin"));
        game.dir.Write("SYSCFG.TXT", "AppName=FromTXT\r\n");
        TVrScript script;
        script.LoadGameConfig();
        EXPECT_EQ(script.GameConfig.AppName, "FromBIN");
        EXPECT_EQ(script.GameConfig.StartUpTag, "s1");
    }
    {
        GameFolder game;
        debuglog::Start("t", game.dir.path());
        TVrScript script;
        // A value set beforehand shows that a load without any file leaves the fields alone
        // instead of clearing them.
        script.GameConfig.AppName = "kept";
        script.LoadGameConfig();
        EXPECT_EQ(script.GameConfig.AppName, "kept");
        const auto log = debuglog::FilePath();
        // Closed before the read, so the comparison sees the finished log: the start and
        // completion lines appear even though there was no file to load.
        debuglog::Close();
        EXPECT_EQ(vrtest::ReadFile(log), "ロード・システム設定情報\nロード・システム設定情報完了！\n");
    }
}
