/*
 * Checks that a script's ten save-slot records reach the index file in the game's save folder and
 * come back. Saving tests fill script.Persist.GameDataIndex, call SaveGameDataIndex and look at
 * the bytes; loading tests put hand-made bytes in place, call LoadGameDataIndex and look at the
 * records, so a mistake shared by both directions can't hide. Loading gives the count of used
 * slots, or -1 with the records left alone. The rest covers file names, files too short or too
 * long, and a write that fails halfway.
 */
#include "common/platform/text_field.h"
#include "engine/persist/save_index.h"
#include "engine/script/TVrScript.h"
#include "tests/persist/persist_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vr;
using vrtest::EmptyRecords;
using vrtest::HeaderBytes;
using vrtest::RecordBytes;
using vrtest::Slot3Record;

namespace {

class SaveIndex : public vrtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The name picks the save folder and goes into the header, so it must be the one the tests
        // pass to SaveDir and HeaderBytes; a file with another name in it loads as -1.
        script.GameConfig.AppName = "Orvendal";
    }

    void WriteIndex(const std::string& bytes, const std::string& name = "VRDIDX") {
        std::filesystem::create_directories(SaveDir("Orvendal"));
        std::ofstream(SaveDir("Orvendal") / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    TVrScript script;
};

// Copies an expected record into one of the script's. AfterDialogTag is not copied and keeps what
// the record held, so the saved bytes agree with r.Bytes() only while both are empty there.
void Fill(tagGAMEDATAINDEX& record, const RecordBytes& r) {
    record.Slot = r.slot;
    record.Year = r.year;
    record.Month = r.month;
    record.Day = r.day;
    record.Hour = r.hour;
    record.Minute = r.minute;
    record.Second = r.second;
    SetText(record.Caption, r.caption);
    SetText(record.ResumeTag, r.resumeTag);
    SetText(record.ScriptFile, r.scriptFile);
    SetText(record.FileName, r.fileName);
}

}  // namespace

TEST_F(SaveIndex, WrittenByteForByte) {
    RecordBytes slot0 = Slot3Record();
    slot0.slot = 0;
    slot0.fileName = "Orvend0";
    Fill(script.Persist.GameDataIndex[0], slot0);
    Fill(script.Persist.GameDataIndex[3], Slot3Record());
    StartLog();
    ASSERT_TRUE(script.SaveGameDataIndex());

    std::string expected =
        HeaderBytes("Orvendal") + slot0.Bytes() + EmptyRecords(2) + Slot3Record().Bytes() + EmptyRecords(6);
    const std::string bytes = vrtest::ReadFile(SaveDir("Orvendal") / "VRDIDX");
    // A header of two 65-byte texts and ten records of 940 bytes: 130 + 9400 = 9530.
    ASSERT_EQ(bytes.size(), 9530u);
    EXPECT_TRUE(bytes == expected);
    // Spot checks of the record layout: slot 3's Slot and ResumeTag.
    EXPECT_EQ(bytes.substr(130 + 3 * 940, 4), std::string("\x03\0\0\0", 4));
    // Seven 4-byte numbers take 28 bytes and Caption 260, which puts ResumeTag at 288; the
    // explicit length 7 keeps the terminator in the comparison.
    EXPECT_EQ(bytes.substr(130 + 3 * 940 + 288, 7), std::string("sec2-1\0", 7));
    // An unused record carries Slot -1, written as four FF bytes, and loading leaves it out of its
    // count.
    EXPECT_EQ(bytes.substr(130 + 1 * 940, 4), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(Log(), "セーブデータインデックス：\nセーブデータインデックス： 完了！\n");
}

TEST_F(SaveIndex, LoadCountsUsedSlots) {
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t expected;
    };
    RecordBytes slot0 = Slot3Record();
    slot0.slot = 0;
    const Case cases[] = {
        {"slots 0 and 3",
         HeaderBytes("Orvendal") + slot0.Bytes() + EmptyRecords(2) + Slot3Record().Bytes() + EmptyRecords(6), 2},
        {"all empty", HeaderBytes("Orvendal") + EmptyRecords(10), 0},
        {"another game", HeaderBytes("Raraduver") + slot0.Bytes() + EmptyRecords(9), -1},
        {"magic in lower case", vrtest::Padded("vrnelo100", 65) + vrtest::Padded("orvendal", 65) + EmptyRecords(10), 0},
        {"not a data file", std::string(9530, 'x'), -1},
        {"empty file", "", -1},
    };
    for (const Case& c : cases) {
        WriteIndex(c.bytes);
        for (auto& r : script.Persist.GameDataIndex) r.Clear();
        script.Persist.GameDataIndex[9].Slot = 9;  // shows whether the records were replaced
        EXPECT_EQ(script.LoadGameDataIndex(), c.expected) << c.what;
        // Each accepted case ends in an empty record, so the marker 9 turns into -1; a refused
        // file must leave it at 9.
        EXPECT_EQ(script.Persist.GameDataIndex[9].Slot, c.expected < 0 ? 9 : -1) << c.what;
    }
    std::filesystem::remove(SaveDir("Orvendal") / "VRDIDX");
    EXPECT_EQ(script.LoadGameDataIndex(), -1);
}

TEST_F(SaveIndex, RecordsReadBackFieldByField) {
    WriteIndex(HeaderBytes("Orvendal") + EmptyRecords(3) + Slot3Record().Bytes() + EmptyRecords(6));
    StartLog();
    ASSERT_EQ(script.LoadGameDataIndex(), 1);
    const tagGAMEDATAINDEX& r = script.Persist.GameDataIndex[3];
    EXPECT_EQ(r.Slot, 3);
    EXPECT_EQ(r.Year, 2001);
    EXPECT_EQ(r.Month, 3);
    EXPECT_EQ(r.Day, 5);
    EXPECT_EQ(r.Hour, 9);
    EXPECT_EQ(r.Minute, 7);
    EXPECT_EQ(r.Second, 30);
    EXPECT_EQ(GetText(r.Caption), "Chapter2");
    EXPECT_EQ(GetText(r.ResumeTag), "sec2-1");
    EXPECT_EQ(GetText(r.AfterDialogTag), "");
    EXPECT_EQ(GetText(r.ScriptFile), "story2.txt");
    EXPECT_EQ(GetText(r.FileName), "Orvend3");
    EXPECT_EQ(Log(), "ロードデータインデックス：\nロードデータインデックス： 完了！\n");
}

TEST_F(SaveIndex, ConfiguredNameIsUsedAndMustStayInTheFolder) {
    // Setting 12 is GameConfig.DataIndex, the name of the index file within the save folder.
    script.SetGameConfig(12, "SAVE.IDX");
    ASSERT_TRUE(script.SaveGameDataIndex());
    EXPECT_TRUE(std::filesystem::exists(SaveDir("Orvendal") / "SAVE.IDX"));
    EXPECT_FALSE(std::filesystem::exists(SaveDir("Orvendal") / "VRDIDX"));
    EXPECT_EQ(script.LoadGameDataIndex(), 0);

    // These names are refused outright, not trimmed to their last part: "../SAVE.IDX" cut down to
    // SAVE.IDX would find the file saved above and load as 0 instead of -1.
    for (const char* name : {"..\\SAVE.IDX", "../SAVE.IDX", "sub/SAVE.IDX", "/tmp/SAVE.IDX", ".."}) {
        script.SetGameConfig(12, name);
        EXPECT_FALSE(script.SaveGameDataIndex()) << name;
        EXPECT_EQ(script.LoadGameDataIndex(), -1) << name;
    }
    EXPECT_EQ(vrtest::FolderNames(home / "varnelo"), std::vector<std::string>{"Orvendal"});
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), std::vector<std::string>{"SAVE.IDX"});
}

// A DataIndex naming another file of the save folder would make the index
// overwrite it: the default name is used instead, with a warning, and the
// other file keeps its bytes.
TEST_F(SaveIndex, ANameOfAnotherSaveFolderFileIsRefused) {
    struct Case {
        const char* name;
        const char* clash;  // the other file; empty: the name is taken
    };
    // Names are compared without regard to case. A slot file here is the first six letters of
    // AppName and one digit, so Orvend3 belongs to slot 3 while Orvend10 is free, and SYSDAT.DAT2
    // merely starts like a reserved name.
    const Case cases[] = {
        {"SYSDAT.DAT", "SYSDAT.DAT"}, {"sysdat.dat", "SYSDAT.DAT"}, {"READ-MARKS.TXT", "read-marks.txt"},
        {"Orvend3", "Orvend3"},       {"orvend9", "Orvend9"},       {"Orvend10", ""},
        {"SYSDAT.DAT2", ""},
    };
    for (const Case& c : cases) {
        // Each round starts from an empty folder, or the VRDIDX of an earlier round would satisfy
        // the exists check below.
        std::filesystem::remove_all(SaveDir("Orvendal"));
        std::filesystem::create_directories(SaveDir("Orvendal"));
        const std::string keep(64, 'k');
        if (*c.clash) std::ofstream(SaveDir("Orvendal") / c.clash, std::ios::binary) << keep;
        std::vector<std::string> warnings;
        // The hook is in place before the name is set, so the warning is caught whether setting or
        // saving gives it; exactly one is allowed over both calls.
        script.NoticeHook = [&](const std::string& notice) { warnings.push_back(notice); };
        script.SetGameConfig(12, c.name);
        ASSERT_TRUE(script.SaveGameDataIndex()) << c.name;
        if (*c.clash) {
            EXPECT_TRUE(script.GameConfig.DataIndex.empty()) << c.name;
            EXPECT_EQ(vrtest::ReadFile(SaveDir("Orvendal") / c.clash), keep) << c.name;
            EXPECT_TRUE(std::filesystem::exists(SaveDir("Orvendal") / "VRDIDX")) << c.name;
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_NE(warnings[0].find(std::string("DataIndex \"") + c.name + "\" names the save folder's " + c.clash +
                                       ": the save index is kept in VRDIDX instead"),
                      std::string::npos)
                << warnings[0];
        } else {
            EXPECT_EQ(script.GameConfig.DataIndex, c.name);
            EXPECT_TRUE(std::filesystem::exists(SaveDir("Orvendal") / c.name)) << c.name;
            EXPECT_TRUE(warnings.empty()) << c.name;
        }
    }
    // Read from SYSCFG, the configuration is corrected as it is read.
    game.Write("SYSCFG.TXT", "DataIndex=SYSDAT.DAT\r\nAppName=Orvendal\r\n");
    TVrScript fresh;
    fresh.LoadGameConfig();
    EXPECT_TRUE(fresh.GameConfig.DataIndex.empty());
    EXPECT_EQ(persist::SaveIndexName(fresh.GameConfig), "VRDIDX");
}

TEST_F(SaveIndex, ShortFileReplacesTheRecordsItHolds) {
    // Slot 0 whole, then slot 1 cut inside its Caption.
    RecordBytes slot0 = Slot3Record();
    slot0.slot = 0;
    RecordBytes slot1 = Slot3Record();
    slot1.slot = 1;
    slot1.caption = "NewCaption";
    // 28 bytes of numbers and 3 of Caption: slot 1's record breaks off after "New".
    WriteIndex(HeaderBytes("Orvendal") + slot0.Bytes() + slot1.Bytes().substr(0, 28 + 3));
    for (auto& r : script.Persist.GameDataIndex)
        Fill(r, RecordBytes{7, 1, 1, 1, 1, 1, 1, "OldCaption", "old", "", "old.txt", "OldFile"});
    // All ten count, because the eight records the file doesn't reach keep their old Slot 7.
    EXPECT_EQ(script.LoadGameDataIndex(), 10);
    EXPECT_EQ(script.Persist.GameDataIndex[0].Slot, 0);
    EXPECT_EQ(GetText(script.Persist.GameDataIndex[0].Caption), "Chapter2");
    EXPECT_EQ(script.Persist.GameDataIndex[1].Slot, 1);
    EXPECT_EQ(script.Persist.GameDataIndex[1].Second, 30);
    EXPECT_EQ(GetText(script.Persist.GameDataIndex[1].Caption), "NewCaption");  // "New" + the old rest
    // A whole slot 1 would have brought sec2-1; the old tag shows that reading stopped at the cut.
    EXPECT_EQ(GetText(script.Persist.GameDataIndex[1].ResumeTag), "old");
    EXPECT_EQ(script.Persist.GameDataIndex[2].Slot, 7);
    EXPECT_EQ(GetText(script.Persist.GameDataIndex[9].FileName), "OldFile");
}

TEST_F(SaveIndex, TextsFillingTheirFieldsAreCutAtTheField) {
    RecordBytes r = Slot3Record();
    // Record 0 starts at offset 130 and its texts run from 28 up to 938 within it; the Slot before
    // them stays 3, so the record still counts.
    std::string bytes = HeaderBytes("Orvendal") + r.Bytes() + EmptyRecords(9);
    // No terminator anywhere in slot 0's texts, and longer data behind.
    std::fill(bytes.begin() + 130 + 28, bytes.begin() + 130 + 938, 'A');
    bytes += std::string(5000, 'B');
    WriteIndex(bytes);
    ASSERT_EQ(script.LoadGameDataIndex(), 1);
    const tagGAMEDATAINDEX& slot = script.Persist.GameDataIndex[0];
    // Each field gives its last byte to the terminator: 259 of 260 characters remain for Caption,
    // 64 of 65 for the tags.
    EXPECT_EQ(GetText(slot.Caption), std::string(259, 'A'));
    EXPECT_EQ(GetText(slot.ResumeTag), std::string(64, 'A'));
    EXPECT_EQ(GetText(slot.AfterDialogTag), std::string(64, 'A'));
    EXPECT_EQ(GetText(slot.ScriptFile), std::string(259, 'A'));
    EXPECT_EQ(GetText(slot.FileName), std::string(259, 'A'));
    // strlen reads the raw array, so this holds only if loading itself put a terminator there, not
    // if GetText merely stops at the field's end.
    EXPECT_EQ(std::strlen(slot.Caption), 259u);
}

TEST_F(SaveIndex, FailedWriteKeepsTheOldIndex) {
    Fill(script.Persist.GameDataIndex[3], Slot3Record());
    ASSERT_TRUE(script.SaveGameDataIndex());
    const std::string before = vrtest::ReadFile(SaveDir("Orvendal") / "VRDIDX");
    script.Persist.GameDataIndex[3].Clear();
    {
        // Only 4000 of the 9530 bytes fit, so the write can't finish; the limit lasts just for
        // this block.
        vrtest::FileSizeLimit limit(4000);
        EXPECT_FALSE(script.SaveGameDataIndex());
    }
    EXPECT_TRUE(vrtest::ReadFile(SaveDir("Orvendal") / "VRDIDX") == before);
    EXPECT_EQ(vrtest::FolderNames(SaveDir("Orvendal")), std::vector<std::string>{"VRDIDX"});
}
