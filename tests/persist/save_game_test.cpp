/*
 * Saves, loads and interrupts games in a temporary save folder and compares the files with bytes
 * assembled by hand. RunStart runs a script whose "svpoint" captures flags, tags and caption;
 * SaveInto then plays the dialog, which reads the slot texts, changes one and stores. Storing
 * writes two files that must agree, the index VRDIDX and the slot's save file, and loading goes
 * from the index record to the save file and on to the script. The later tests break this path
 * with bad names, full disks, ended processes and leftover files.
 */
#include "common/platform/atomic_file.h"
#include "common/platform/sjis.h"
#include "engine/persist/save_file.h"
#include "engine/persist/slot_text.h"
#include "common/platform/text_field.h"
#include "engine/script/TVrScript.h"
#include "tests/persist/persist_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace vr;
using vrtest::EmptyRecords;
using vrtest::HeaderBytes;
using vrtest::LE;
using vrtest::RecordBytes;
using vrtest::Slot3Record;
using namespace std::string_literals;

namespace {

// The configured text of an unused slot, in Shift_JIS. Its full-width dash also marks a slot as
// empty, so a caption holding that character clears the slot.
const std::string kEmptySlot = sjis::FromUtf8("YYYY/MM/DD TT:MM:SS －－－－－－－－－－－－－－－");

// A game "Orvendal" whose scripts lie in the game folder.
class SaveGame : public vrtest::GameFixture {
protected:
    void SetUp() override {
        // The base part comes first because it moves XDG_DATA_HOME; a save folder looked up before
        // that would lie in the real home.
        GameFixture::SetUp();
        Configure(*script);
    }

    // Takes the interpreter as a parameter, so that a second one can get the same game name and
    // with it the same save folder.
    void Configure(TVrScript& s) {
        s.SetGameConfig(0, "Orvendal");
        s.SetGameConfig(13, kEmptySlot.c_str());
        s.GameConfig.ScriptPath = game.path().string();
    }

    void WriteScript(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        game.Write(name, text);
    }

    // Loads `lines` as scn.txt and runs its section "start".
    void RunStart(const std::vector<std::string>& lines) {
        WriteScript("scn.txt", lines);
        ASSERT_TRUE(script->LoadScriptFile("scn.txt"));
        script->InitScriptSystem(true);
        script->NextTag = "start";
        ASSERT_NE(script->ScriptLoop(nullptr, nullptr), 0);
    }

    // n runs from 0 to 9999; flag 9999 lies at row 99, column 99.
    std::int32_t& Flag(int n) { return script->Flags.FlagTable[n / 100][n % 100]; }

    // The dialog's side of a save into `slot`: fetch the slot texts, put the
    // new slot's date and caption in, store.
    bool SaveInto(int slot, const std::string& dateText = "2001/3/5 9:7:30") {
        std::string caption, after;
        // This refills all ten slot texts from the index, so it has to come before the change to
        // one of them. SetGameDataIndex then works from the list and clears a slot whose text is
        // the empty one.
        script->GetGameDataIndex(caption, after);
        // The default date and the caption "Chapter2" give "2001/3/5 9:7:30 Chapter2", from which
        // the values in Slot3Record are parsed.
        script->Persist.DataIndexList[static_cast<std::size_t>(slot)] = dateText + " " + caption;
        return script->SetGameDataIndex(slot);
    }

    std::string SaveFile(const std::string& name) const { return vrtest::ReadFile(SaveDir("Orvendal") / name); }

    std::unique_ptr<TVrScript> script = std::make_unique<TVrScript>();
};

}  // namespace

TEST_F(SaveGame, SaveStoresTheSavePointByteForByte) {
    RunStart({"**start", "++set f1 = 5", "++set f9999 = -3", "++svpoint story2.txt sec2-1 Chapter2", "++set f1 = 99",
              "text", ">>", "**next", "x"});
    EXPECT_EQ(Flag(1), 99);
    // Started after the script has run, so the log compared at the end holds the lines of the save
    // alone.
    StartLog();
    ASSERT_TRUE(SaveInto(3));
    EXPECT_EQ(script->Persist.LoadEnabled, 1);

    const std::string index = SaveFile("VRDIDX");
    // 130 header bytes plus ten records of 940.
    ASSERT_EQ(index.size(), 9530u);
    EXPECT_TRUE(index == HeaderBytes("Orvendal") + EmptyRecords(3) + Slot3Record().Bytes() + EmptyRecords(6));

    // Header, SectionIndex, PrevSectionIndex, CurrentLine, SectionEndLine,
    // then the flags as they were at "svpoint".
    std::string expected = HeaderBytes("Orvendal") + LE(script->SectionIndex) + LE(script->PrevSectionIndex) +
                           LE(script->CurrentLine) + LE(script->SectionEndLine);
    for (int n = 0; n < 10000; ++n) expected += LE(n == 1 ? 5 : n == 9999 ? -3 : 0);
    const std::string save = SaveFile("Orvend3");
    // 130 header bytes, four integers of 4 bytes and 10000 flags of 4 bytes.
    ASSERT_EQ(save.size(), 40146u);
    EXPECT_TRUE(save == expected);
    // ">>" moved the search to the next section; the section ran lines 1..6.
    EXPECT_EQ(save.substr(130, 16), LE(1) + LE(0) + LE(6) + LE(7));
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), (std::vector<std::string>{"Orvend3", "VRDIDX"}));
    EXPECT_FALSE(std::filesystem::exists(game / "Orvend3"));

    EXPECT_EQ(Log(),
              "ロードデータインデックス：\n"
              "セーブデータインデックス：\n"
              "セーブデータインデックス： 完了！\n"
              "セーブゲームデータ：Orvend3\n"
              "セーブゲームデータ：Orvend3 完了！\n");
}

TEST_F(SaveGame, SlotTextsForTheDialog) {
    std::string caption = "caller", after = "caller";
    script->GetGameDataIndex(caption, after);  // no index at all
    EXPECT_EQ(script->Persist.DataIndexList, StringList(10, kEmptySlot));
    EXPECT_EQ(caption, "");
    EXPECT_EQ(after, "caller");

    RecordBytes slot0 = Slot3Record();
    slot0.slot = 0;
    slot0.year = 2023;
    slot0.month = 12;
    slot0.day = 31;
    slot0.hour = 23;
    slot0.minute = 59;
    slot0.second = 0;
    slot0.caption = sjis::FromUtf8("第二章 海へ");
    std::filesystem::create_directories(SaveDir("Orvendal"));
    struct Case {
        const char* what;
        std::string index;
        std::vector<int> used;
    };
    // The index of the other game has slot 0 in use, so an all-empty result shows that its header
    // was checked and refused.
    const Case cases[] = {
        {"slots 0 and 3",
         HeaderBytes("Orvendal") + slot0.Bytes() + EmptyRecords(2) + Slot3Record().Bytes() + EmptyRecords(6),
         {0, 3}},
        {"all empty", HeaderBytes("Orvendal") + EmptyRecords(10), {}},
        {"another game", HeaderBytes("Raraduver") + slot0.Bytes() + EmptyRecords(9), {}},
    };
    for (const Case& c : cases) {
        std::ofstream(SaveDir("Orvendal") / "VRDIDX", std::ios::binary | std::ios::trunc) << c.index;
        // Wiped so that a slot can appear in use through the file just written and not through
        // records of the case before.
        for (auto& r : script->Persist.GameDataIndex) r.Clear();
        script->GetGameDataIndex(caption, after);
        StringList expected(10, kEmptySlot);
        for (int slot : c.used)
            expected[static_cast<std::size_t>(slot)] =
                slot == 0 ? sjis::FromUtf8("2023/12/31 23:59:0 第二章 海へ") : "2001/3/5 9:7:30 Chapter2";
        EXPECT_EQ(script->Persist.DataIndexList, expected) << c.what;
    }

    // The caption of the save point and the after-dialog tag, taken once.
    RunStart({"**start", "++svpoint a.txt s1 Chapter9", "++save after", ">>", "**n", "x"});
    EXPECT_EQ(script->Requests.DataDialogRequest, 1);
    std::string g;
    script->GetGameDataIndex(caption, g);
    EXPECT_EQ(caption, "Chapter9");
    EXPECT_EQ(g, "after");
    // All 65 bytes are zeroed once the tag is handed over, which is why the next call leaves
    // "kept" alone.
    EXPECT_EQ(std::string(script->Persist.SavePoint.AfterDialogTag, 65), std::string(65, '\0'));
    g = "kept";
    script->GetGameDataIndex(caption, g);
    EXPECT_EQ(g, "kept");
}

TEST_F(SaveGame, LoadRestoresTheSaveAndResumesAtItsTag) {
    RunStart({"**start", "++set f1 = 5", "++svpoint story2.txt sec2-1 Chapter2", "++set f1 = 99", ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(3));
    // The resume tag names the second section, not the first, so f2 and NextTag below show where
    // the script went on.
    WriteScript("story2.txt", {"**sec1", "++set f3 = 3", "**sec2-1", "++set f2 = f1", ">>", "**sec2-2", "y"});
    // Flag 1 was 5 at the save point and flag 4 was not set, so the load has to turn 77 and 44
    // into 5 and 0.
    Flag(1) = 77;
    Flag(4) = 44;
    script->Requests.DataDialogRequest = 2;

    std::string caption, after;
    script->GetGameDataIndex(caption, after);
    StartLog();
    ASSERT_TRUE(script->LoadGameData(3));
    EXPECT_EQ(Flag(1), 5);
    EXPECT_EQ(Flag(4), 0);  // every flag is the save's
    EXPECT_EQ(script->NextTag, "sec2-1");
    EXPECT_EQ(script->SectionIndex, 0);  // the interpreter was reset for the new script
    EXPECT_EQ(script->Requests.DataDialogRequest, 0);
    EXPECT_EQ(script->ScriptLoop(nullptr, nullptr), 1);
    EXPECT_EQ(Flag(2), 5);
    EXPECT_EQ(script->NextTag, "sec2-2");
    EXPECT_NE(Log().find("ロードゲームデータ：Orvend3\n"), std::string::npos);
    EXPECT_NE(Log().find("ロードゲームデータ：story2.txt 完了！\n"), std::string::npos);

    // Loading leaves the save point alone: a save before the next "svpoint"
    // stores the save point from before the load.
    EXPECT_EQ(GetText(script->Persist.SavePoint.Caption), "Chapter2");
    // 1234 must not reach slot 4. The flags start at offset 146 and flag 1 lies 4 bytes further,
    // so the bytes read below are the 5 of the save point.
    Flag(1) = 1234;
    ASSERT_TRUE(SaveInto(4, "2001/3/6 10:0:0"));
    EXPECT_EQ(SaveFile("Orvend4").substr(146 + 4, 4), LE(5));
}

// A load has to find out that it cannot succeed before it changes the running game: flags, next
// tag, section and script lines are compared after each case.
TEST_F(SaveGame, FailedLoadLeavesTheRunningGame) {
    RunStart({"**start", "++set f1 = 5", "++svpoint story2.txt sec2-1 Chapter2", ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(3));
    WriteScript("story2.txt", {"**sec2-1", "x"});
    const std::string good = SaveFile("Orvend3");
    // A valid save file outside the save folder, for the names that try to reach it.
    std::ofstream(home / "varnelo" / "outside", std::ios::binary) << good;
    // From the save folder, "../outside" leads to the file above and "..\..\outside" to this one.
    // Both are loadable saves, so the refusal has to come from the name.
    std::ofstream(home / "outside", std::ios::binary) << good;
    // A script that would load, outside the script folder.
    std::ofstream(home / "evil.txt", std::ios::binary) << "**sec2-1\r\nx\r\n";
    const std::string climb = std::filesystem::relative(home / "evil.txt", game.path()).generic_string();
    std::string climbBack = climb;
    std::replace(climbBack.begin(), climbBack.end(), '/', '\\');

    struct Case {
        const char* what;
        std::string saveFile;    // written as Orvend3 ("" removes it)
        std::string fileName;    // the index record's FileName
        std::string scriptFile;  // the index record's ScriptFile
    };
    // 40000 bytes are 146 short of the full 40146, so the last flags are missing; 140 bytes end
    // inside the third of the four position integers.
    const Case cases[] = {
        {"missing save file", "", "Orvend3", "story2.txt"},
        {"another game", HeaderBytes("Raraduver") + good.substr(130), "Orvend3", "story2.txt"},
        {"other magic", vrtest::Padded("VRNELO999", 65) + good.substr(65), "Orvend3", "story2.txt"},
        {"cut short", good.substr(0, 40000), "Orvend3", "story2.txt"},
        {"cut in the positions", good.substr(0, 140), "Orvend3", "story2.txt"},
        {"script missing", good, "Orvend3", "nothere.txt"},
        {"name leaves the folder", good, "../outside", "story2.txt"},
        {"name leaves by backslash", good, "..\\..\\outside", "story2.txt"},
        {"absolute name", good, (home / "outside").string(), "story2.txt"},
        {"empty name", good, "", "story2.txt"},
        {"script leaves the folder", good, "Orvend3", climb},
        {"script leaves by backslash", good, "Orvend3", climbBack},
        {"script climbs through a subfolder", good, "Orvend3", "sub\\..\\" + climbBack},
        {"absolute script name", good, "Orvend3", (home / "evil.txt").string()},
    };
    for (const Case& c : cases) {
        if (c.saveFile.empty()) std::filesystem::remove(SaveDir("Orvendal") / "Orvend3");
        else std::ofstream(SaveDir("Orvendal") / "Orvend3", std::ios::binary | std::ios::trunc) << c.saveFile;
        // Each case starts from the same running state, which differs from the save: f1 is 42
        // against 5, and the tag is "n" against "sec2-1".
        ASSERT_TRUE(script->LoadScriptFile("scn.txt"));
        script->NextTag = "n";
        script->SectionIndex = 1;
        Flag(1) = 42;
        // The record in memory is changed, not the index file, because LoadGameData takes both
        // names from there.
        tagGAMEDATAINDEX& record = script->Persist.GameDataIndex[3];
        SetText(record.FileName, c.fileName);
        SetText(record.ScriptFile, c.scriptFile);
        EXPECT_FALSE(script->LoadGameData(3)) << c.what;
        EXPECT_EQ(Flag(1), 42) << c.what;
        EXPECT_EQ(script->NextTag, "n") << c.what;
        EXPECT_EQ(script->SectionIndex, 1) << c.what;
        EXPECT_EQ(script->ScriptLines.front(), "**start") << c.what;
    }
    // Slots run from 0 to 9; these are the nearest numbers outside.
    EXPECT_FALSE(script->LoadGameData(10));
    EXPECT_FALSE(script->LoadGameData(-1));
}

TEST_F(SaveGame, LongerSaveFileIsReadUpToItsLayout) {
    RunStart({"**start", "++set f9999 = 8", "++svpoint story2.txt sec2-1 Chapter2", ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(2));
    WriteScript("story2.txt", {"**sec2-1", "x"});
    // Flag 9999 takes bytes 40142 to 40145, the last of the layout, directly before the 500 added
    // ones. Positions counted from the end of the file would give 0x55 bytes in place of 8.
    std::ofstream(SaveDir("Orvendal") / "Orvend2", std::ios::binary | std::ios::app) << std::string(500, '\x55');
    Flag(9999) = 0;
    ASSERT_TRUE(script->LoadGameData(2));
    EXPECT_EQ(Flag(9999), 8);
}

TEST_F(SaveGame, CaptionWithTheEmptyMarkClearsTheSlot) {
    // One full-width dash in the caption is enough to make the slot count as empty. The call still
    // reports success, but the slot stays at -1 and no save file is written.
    const std::string caption = sjis::FromUtf8("前編－完");
    RunStart({"**start", "++svpoint story2.txt sec2-1 " + caption, ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(5));
    EXPECT_EQ(script->Persist.GameDataIndex[5].Slot, -1);
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), std::vector<std::string>{"VRDIDX"});
    EXPECT_EQ(SaveFile("VRDIDX"), HeaderBytes("Orvendal") + EmptyRecords(10));
}

TEST_F(SaveGame, DeletedSlotsAreClearedInTheSameWrite) {
    RunStart({"**start", "++svpoint story2.txt sec2-1 Chapter2", ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(0));
    ASSERT_TRUE(SaveInto(3));
    std::string caption, after;
    script->GetGameDataIndex(caption, after);
    // One call drops slot 0 and fills slot 6, so the index checked below is three empty records,
    // slot 3, two empty, slot 6 and three empty, ten in all.
    script->Persist.DataIndexList[0] = kEmptySlot;  // deleted in the dialog
    script->Persist.DataIndexList[6] = "2001/3/5 9:7:30 Chapter2";
    ASSERT_TRUE(script->SetGameDataIndex(6));
    RecordBytes slot6 = Slot3Record();
    slot6.slot = 6;
    slot6.fileName = "Orvend6";
    EXPECT_TRUE(SaveFile("VRDIDX") == HeaderBytes("Orvendal") + EmptyRecords(3) + Slot3Record().Bytes() +
                                          EmptyRecords(2) + slot6.Bytes() + EmptyRecords(3));
    EXPECT_TRUE(std::filesystem::exists(SaveDir("Orvendal") / "Orvend0"));  // stays on disk
    // The result counts the slots in use, here 3 and 6.
    EXPECT_EQ(script->LoadGameDataIndex(), 2);
}

TEST_F(SaveGame, SlotDateComesFromTheSlotText) {
    struct Case {
        const char* text;
        // Year to second. In the fourth text "abc" gives 0, "12x" stops at 12, signs are accepted,
        // and a number too large for 32 bits becomes INT_MAX.
        std::int32_t date[6];
    };
    // Fields the text does not give keep the record's earlier values (all 1 here).
    const Case cases[] = {
        {"2001/3/5 9:7:30 caption", {2001, 3, 5, 9, 7, 30}},
        {"2001/03/05 09:07:30", {2001, 3, 5, 9, 7, 30}},
        {"2002/7", {2002, 7, 1, 1, 1, 1}},
        {"abc/12x/-4 +5:0:99999999999", {0, 12, -4, 5, 0, INT_MAX}},
        {"", {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        tagGAMEDATAINDEX record;
        record.Year = record.Month = record.Day = record.Hour = record.Minute = record.Second = 1;
        persist::ReadSlotDate(c.text, record);
        const std::int32_t got[6] = {record.Year, record.Month, record.Day, record.Hour, record.Minute, record.Second};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.date[i]) << c.text << " field " << i;
    }
    tagGAMEDATAINDEX record;
    record.Year = 2001;
    record.Month = 3;
    record.Day = 5;
    record.Hour = 9;
    record.Minute = 7;
    record.Second = 30;
    SetText(record.Caption, "Chapter2");
    EXPECT_EQ(persist::SlotText(record), "2001/3/5 9:7:30 Chapter2");
}

TEST(SaveFileName, SixBytesOfTheGameNameAndTheSlot) {
    struct Case {
        std::string appName;
        int slot;
        std::string name;
    };
    // The cut is at six bytes, not characters: "ヴァルネロ" keeps three characters of two bytes, but
    // after an X the third would be split, so five bytes remain. Separators become underscores,
    // and so do the dots of "../../", while "v.1.2" keeps its dots.
    const Case cases[] = {
        {"Orvendal", 3, "Orvend3"},
        {"AB", 9, "AB9"},
        {"", 0, "0"},
        {sjis::FromUtf8("ヴァルネロ"), 1, sjis::FromUtf8("ヴァル1")},
        {"X" + sjis::FromUtf8("ヴァルネ"), 2, "X" + sjis::FromUtf8("ヴァ2")},  // no half character
        {"../../etc", 4, "______4"},
        {"a/b\\cdef", 5, "a_b_cd5"},
        {"v.1.2", 6, "v.1.26"},
    };
    for (const Case& c : cases) {
        const std::string name = persist::SaveFileName(c.appName, c.slot);
        EXPECT_EQ(name, c.name) << c.appName;
    }
}

TEST_F(SaveGame, WriteFailuresLeaveBothFilesAsTheyWere) {
    RunStart({"**start", "++set f1 = 5", "++svpoint story2.txt sec2-1 Chapter2", ">>", "**n", "x"});
    ASSERT_TRUE(SaveInto(3));
    const std::string oldIndex = SaveFile("VRDIDX");
    const std::string oldSave = SaveFile("Orvend3");
    // This second save point is not stored yet, so a trace of Chapter3 or f1 = 6 on disk could
    // come from the failing saves alone.
    RunStart({"**start", "++set f1 = 6", "++svpoint story3.txt sec3-1 Chapter3", ">>", "**n", "x"});
    // A successful save sets this to 1; a value still 0 shows that the failure was not taken for a
    // save.
    script->Persist.LoadEnabled = 0;

    {  // the disk fills while the save file is written
        // 20000 bytes let the 9530-byte index through but not the 40146-byte save file. The end of
        // the block lifts the limit before the files are compared.
        vrtest::FileSizeLimit limit(20000);
        EXPECT_FALSE(SaveInto(3, "2002/1/1 0:0:0"));
    }
    EXPECT_TRUE(SaveFile("VRDIDX") == oldIndex);
    EXPECT_TRUE(SaveFile("Orvend3") == oldSave);
    EXPECT_EQ(script->Persist.LoadEnabled, 0);

    // The index cannot be put in place (its name is taken by a folder): the
    // new save file is not put in place either.
    std::filesystem::remove(SaveDir("Orvendal") / "VRDIDX");
    // The inner folder keeps VRDIDX from being empty, so neither renaming a file onto it nor a
    // plain remove can make room.
    std::filesystem::create_directories(SaveDir("Orvendal") / "VRDIDX" / "busy");
    EXPECT_FALSE(SaveInto(3, "2002/1/1 0:0:0"));
    EXPECT_TRUE(SaveFile("Orvend3") == oldSave);
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), (std::vector<std::string>{"Orvend3", "VRDIDX"}));
    EXPECT_EQ(script->Persist.LoadEnabled, 0);
}

TEST_F(SaveGame, SaveGameDataWritesNothingWithoutAFileName) {
    // The record has no FileName yet, and then not even the save folder is created.
    script->SaveGameData(4);
    EXPECT_FALSE(std::filesystem::exists(SaveDir("Orvendal")));
    SetText(script->Persist.GameDataIndex[4].FileName, "../x");
    script->SaveGameData(4);
    EXPECT_FALSE(std::filesystem::exists(home / "varnelo" / "x"));
    SetText(script->Persist.GameDataIndex[4].FileName, "Orvend4");
    script->SaveGameData(4);
    EXPECT_EQ(SaveFile("Orvend4").size(), 40146u);
    EXPECT_FALSE(script->SetGameDataIndex(10));
    EXPECT_FALSE(script->SetGameDataIndex(-1));
}

TEST_F(SaveGame, SavePointTokens) {
    StartLog();
    RunStart({"**start", "++svpoint story2.txt sec2-1 Chapter2", ">>", "**n", "x"});
    EXPECT_NE(Log().find("セット・セーブポイント：(story2.txt)(sec2-1)\n"), std::string::npos);
    // A reference, so the checks follow later scripts. The save point outlasts the reset in
    // RunStart, which is why "sec2-1" and "Chapter2" are still there after the second script.
    const tagGAMEDATAINDEX& point = script->Persist.SavePoint;
    EXPECT_EQ(point.Slot, -1);

    // Missing tokens keep their fields; longer ones are cut to the field.
    RunStart({"**start", "++svpoint other.txt", ">>", "**n", "x"});
    EXPECT_EQ(GetText(point.ScriptFile), "other.txt");
    EXPECT_EQ(GetText(point.ResumeTag), "sec2-1");
    EXPECT_EQ(GetText(point.Caption), "Chapter2");
    // 300 characters overrun all three fields: 260 bytes hold 259 characters and 65 hold 64, with
    // one byte left for the closing zero.
    const std::string longText(300, 'L');
    RunStart({"**start", "++svpoint " + longText + " " + longText + " " + longText, ">>", "**n", "x"});
    EXPECT_EQ(GetText(point.ScriptFile), std::string(259, 'L'));
    EXPECT_EQ(GetText(point.ResumeTag), std::string(64, 'L'));
    EXPECT_EQ(GetText(point.Caption), std::string(259, 'L'));
}

TEST_F(SaveGame, CheckldTellsWhetherASaveExists) {
    // f20 starts at 7, so a 0 or 1 afterwards was written by "checkld"; a 7 that remains means it
    // wrote no flag.
    const std::vector<std::string> check = {"**start", "++set f20 = 7", "++checkld f20", ">>", "**n", "x"};
    RunStart(check);  // no index at all
    EXPECT_EQ(Flag(20), 0);
    EXPECT_EQ(script->Persist.LoadEnabled, 0);

    std::filesystem::create_directories(SaveDir("Orvendal"));
    std::ofstream(SaveDir("Orvendal") / "VRDIDX", std::ios::binary) << HeaderBytes("Orvendal") + EmptyRecords(10);
    RunStart(check);  // an index with no used slot
    EXPECT_EQ(Flag(20), 0);

    std::ofstream(SaveDir("Orvendal") / "VRDIDX", std::ios::binary | std::ios::trunc)
        << HeaderBytes("Orvendal") + EmptyRecords(3) + Slot3Record().Bytes() + EmptyRecords(6);
    RunStart(check);
    EXPECT_EQ(Flag(20), 1);
    EXPECT_EQ(script->Persist.LoadEnabled, 1);

    // Without a flag only LoadEnabled is set; with the index gone it is
    // cleared again.
    RunStart({"**start", "++set f20 = 7", "++checkld", ">>", "**n", "x"});
    EXPECT_EQ(Flag(20), 7);
    EXPECT_EQ(script->Persist.LoadEnabled, 1);
    std::filesystem::remove(SaveDir("Orvendal") / "VRDIDX");
    script->CheckEnableLoadData(nullptr);
    EXPECT_EQ(script->Persist.LoadEnabled, 0);
}

TEST_F(SaveGame, SyssvAndSysldFromAScript) {
    RunStart({"**start", "++set f5 = 3", "++syssv", "++set f5 = 9", "++sysld", ">>", "**n", "x"});
    EXPECT_EQ(Flag(5), 3);
    // The 130 header bytes plus 10000 flags of 4 bytes, 16 fewer than a slot save with its four
    // position integers.
    EXPECT_EQ(vrtest::ReadFile(SaveDir("Orvendal") / "SYSDAT.DAT").size(), 40130u);
}

namespace {

// The step at which a forked save ends, and the steps taken so far.
int g_stopAtStep = 0;
int g_stepsTaken = 0;

// Runs as the file step hook in the forked child. _exit ends the process on the spot, without
// destructors or flushing of buffers, much as a kill would. The parent's counter stays 0, since
// the child counts in its own copy of the memory, so each child counts from the first step.
void EndAtStep() {
    if (++g_stepsTaken == g_stopAtStep) _exit(0);
}

// Exit status of a child that finished its save before the chosen step.
constexpr int kSaveFinished = 3;

}  // namespace

// A save ended by the process's end after each of its file steps in turn:
// the next start (a fresh interpreter, which tidies the folder as the
// player does) sees either the old slot or the new one, each whole, and
// loads it; no scratch file stays behind.
TEST_F(SaveGame, InterruptedSaveLeavesTheOldPairOrTheNew) {
    WriteScript("story2.txt", {"**sec2-1", "x"});
    WriteScript("story3.txt", {"**sec3-1", "y"});
    struct Case {
        const char* name;
        bool savedBefore;  // slot 3 holds an older save
    };
    for (const Case& c : {Case{"over an older save", true}, Case{"into an empty slot", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(SaveDir("Orvendal"));
        if (c.savedBefore) {
            RunStart({"**start", "++set f1 = 5", "++svpoint story2.txt sec2-1 Old", ">>", "**n", "x"});
            ASSERT_TRUE(SaveInto(3));
        }
        // The parent sets the new save point but does not store it; each child inherits it through
        // fork and does the saving.
        RunStart({"**start", "++set f1 = 6", "++svpoint story3.txt sec3-1 New", ">>", "**n", "x"});

        int sawOld = 0, sawNew = 0;
        // Each round lets the save get one file step further. Once a round has passed the commit,
        // the slot holds "New" and later rounds save over that, until a child finishes before
        // reaching its step.
        for (int step = 1;; ++step) {
            SCOPED_TRACE("ended after step " + std::to_string(step));
            ASSERT_LT(step, 100) << "the save never finished";
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child has to leave through _exit on both paths: returning would run the rest of
            // the test twice and delete the temporary folders that the parent still uses.
            if (child == 0) {
                g_stopAtStep = step;
                SetFileStepHook(EndAtStep);
                _exit(SaveInto(3, "2002/1/1 0:0:0") ? kSaveFinished : 4);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            // 4 is a save that reported failure; 0 is an end at the chosen step.
            ASSERT_NE(WEXITSTATUS(status), 4);

            auto next = std::make_unique<TVrScript>();
            Configure(*next);
            persist::TidySaveFolder(next->GameConfig);
            std::string caption, after;
            next->GetGameDataIndex(caption, after);
            const std::string slotText = next->Persist.DataIndexList[3];
            // An empty slot is the old state if no save came before; over an older save it would
            // mean that one was lost.
            if (slotText == kEmptySlot) {
                EXPECT_FALSE(c.savedBefore);
                ++sawOld;
            } else {
                // Slot text and flags come from two files that must match: "Old" goes with f1 = 5,
                // "New" with 6. A mix would mean that one file was replaced without the other.
                ASSERT_TRUE(next->LoadGameData(3)) << slotText;
                const std::int32_t f1 = next->Flags.FlagTable[0][1];
                if (slotText.ends_with(" Old")) {
                    EXPECT_EQ(f1, 5);
                    EXPECT_EQ(next->NextTag, "sec2-1");
                    ++sawOld;
                } else {
                    EXPECT_EQ(slotText, "2002/1/1 0:0:0 New");
                    EXPECT_EQ(f1, 6);
                    EXPECT_EQ(next->NextTag, "sec3-1");
                    ++sawNew;
                }
            }
            const auto names = vrtest::FolderNames(SaveDir("Orvendal"));
            for (const std::string& name : names) EXPECT_TRUE(name == "VRDIDX" || name == "Orvend3") << name;
            if (WEXITSTATUS(status) == kSaveFinished) break;
        }
        // The interruptions fell on both sides of the commit.
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
    }
}

// Scratch files of the data files are removed at start-up; other files
// that merely look alike stay.
TEST_F(SaveGame, TidyingRemovesOnlyOurScratchFiles) {
    const auto dir = SaveDir("Orvendal");
    // The first five names are a dot, a data file name in either letter case, a dot and six
    // letters or digits; the journal counts as a data file too. The others miss a part: no suffix
    // at all, suffixes of 8 and 3 characters, an unknown name, no leading dot, and a suffix with a
    // hyphen and an underscore.
    for (const char* name :
         {".SYSDAT.DAT.a1B2c3", ".VRDIDX.Zz9999", ".Orvend3.q0W9e8", ".vrdidx.abcdef", ".VRDIDX.journal.x1y2z3",
          "VRDIDX", ".VRDIDX.toolong1", ".VRDIDX.abc", ".notes.abcdef", "Orvend3.a1B2c3", ".Orvend3.a-b_c3"}) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "x";
    }
    persist::TidySaveFolder(script->GameConfig);
    EXPECT_EQ(vrtest::FolderNames(dir), (std::vector<std::string>{".Orvend3.a-b_c3", ".VRDIDX.abc", ".VRDIDX.toolong1",
                                                                  ".notes.abcdef", "Orvend3.a1B2c3", "VRDIDX"}));
}

// A Shift_JIS game name: its files are written under their UTF-8 names, and
// a scratch file of another name (ヂ for ア: trail byte 61 against 41)
// stays, in either spelling on disk.
TEST_F(SaveGame, TidyingTellsShiftJisNamesApart) {
    // The trail bytes 61 and 41 differ by 0x20, just as "a" and "A" do, so ignoring case byte by
    // byte would make the two names equal.
    script->SetGameConfig(0, sjis::FromUtf8("アルバ").c_str());
    const auto dir = SaveDir("アルバ");
    std::filesystem::create_directories(dir);
    // The first two must go, one in UTF-8 and one in Shift_JIS; the next two have the wrong first
    // letter, and the last has a suffix of three characters.
    const std::string names[] = {".アルバ3.a1B2c3", sjis::FromUtf8(".アルバ4.a1B2c3"), ".ヂルバ3.a1B2c3",
                                 sjis::FromUtf8(".ヂルバ4.a1B2c3"), ".アルバ3.abc"};
    for (const std::string& name : names) std::ofstream(dir / name) << "x";
    persist::TidySaveFolder(script->GameConfig);
    std::vector<std::string> kept{names[2], names[3], names[4]};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(vrtest::FolderNames(dir), kept);
}

// A journal that is not one of ours, or that names files outside the
// pattern of our temporary files, renames nothing and is dropped.
TEST_F(SaveGame, ForeignJournalRenamesNothing) {
    const auto dir = SaveDir("Orvendal");
    struct Case {
        const char* name;
        std::string journal;
    };
    // After the magic line come zero-terminated names in pairs, a temporary file and then its
    // target. The s suffix keeps the zero bytes, at which a plain literal would end. In the third
    // case both names fit the pattern but do not belong together.
    const Case cases[] = {
        {"no magic", "x\0.VRDIDX.abcdef\0VRDIDX\0"s},
        {"a path as target", "VRNELO-COMMIT 1\n.passwd.abcdef\0../passwd\0"s},
        {"temp of another name", "VRNELO-COMMIT 1\n.Orvend3.abcdef\0VRDIDX\0"s},
        {"odd count", "VRNELO-COMMIT 1\n.VRDIDX.abcdef\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "VRDIDX.journal", std::ios::binary) << c.journal;
        for (const char* temp : {".passwd.abcdef", ".Orvend3.abcdef", ".VRDIDX.abcdef"})
            std::ofstream(dir / temp) << "t";
        std::string caption, after;
        // TidySaveFolder is not called here: reading the index is what drops the journal. The
        // three temporary files must keep their names, since a rename would take one away and add
        // its target.
        script->GetGameDataIndex(caption, after);
        EXPECT_EQ(vrtest::FolderNames(dir),
                  (std::vector<std::string>{".Orvend3.abcdef", ".VRDIDX.abcdef", ".passwd.abcdef"}));
    }
}
