// The player's own saves beside the ten slots: their names, the quick
// save's and the autosaves' indexes read whole or not at all, the ring's
// order, and the autosave writer: its commits, a folder that takes nothing,
// and processes killed at random instants in the middle of autosaves.

#include "common/platform/text_field.h"
#include "engine/persist/autosave_writer.h"
#include "engine/persist/data_file.h"
#include "engine/persist/extra_saves.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_file.h"
#include "engine/persist/save_folder.h"
#include "tests/persist/persist_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vr;
using persist::SlotRecords;

namespace {

class ExtraSaves : public vrtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        config.AppName = "Orvendal";
    }

    tagGAMEDATAINDEX Point(const std::string& caption) const {
        tagGAMEDATAINDEX point;
        SetText(point.Caption, caption);
        SetText(point.ResumeTag, "sec2-1");
        SetText(point.ScriptFile, "story2.txt");
        return point;
    }

    struct Flags {
        persist::FlagTable Table = {};
    };

    // A save file whose every flag is `value`.
    std::string SaveBytes(std::int32_t value) const {
        auto flags = std::make_unique<Flags>();
        for (auto& group : flags->Table) {
            for (std::int32_t& flag : group) flag = value;
        }
        return persist::SaveFileBytes(config.AppName, persist::SavePosition{}, flags->Table);
    }

    // The value of every flag of the save file `record` names; -1 when it
    // does not load, -2 when its flags differ.
    std::int32_t LoadedFlag(const tagGAMEDATAINDEX& record) const {
        persist::SavePosition position;
        auto flags = std::make_unique<Flags>();
        if (!persist::ReadSaveFile(config.AppName, record, position, flags->Table)) return -1;
        const std::int32_t first = flags->Table[0][0];
        for (const auto& group : flags->Table) {
            for (std::int32_t flag : group) {
                if (flag != first) return -2;
            }
        }
        return first;
    }

    std::filesystem::path Dir() const { return SaveDir("Orvendal"); }

    tagGAMECONFIG config;
};

}  // namespace

TEST_F(ExtraSaves, NamesFollowTheSlotsSaveFiles) {
    struct Case {
        const char* appName;
        const char* quick;
        const char* autosave1;
        const char* autosave3;
    };
    for (const Case& c : {Case{"Orvendal", "OrvendQ", "OrvendA1", "OrvendA3"}, Case{"AB", "ABQ", "ABA1", "ABA3"},
                          Case{"a/b..c", "a_b__cQ", "a_b__cA1", "a_b__cA3"}}) {
        SCOPED_TRACE(c.appName);
        EXPECT_EQ(persist::QuickSaveName(c.appName), c.quick);
        EXPECT_EQ(persist::AutosaveName(c.appName, 0), c.autosave1);
        EXPECT_EQ(persist::AutosaveName(c.appName, 2), c.autosave3);
        EXPECT_TRUE(persist::IsPlainFileName(persist::QuickSaveName(c.appName)));
    }
    config.DataIndex = "SAVE.IDX";
    EXPECT_EQ(persist::QuickIndexName(config), "SAVE.IDX.quick");
    EXPECT_EQ(persist::AutosaveIndexName(config), "SAVE.IDX.auto");
    EXPECT_EQ(persist::ThumbnailName("Orvend3"), "Orvend3.png");
}

TEST_F(ExtraSaves, RingTakesFreeFilesThenTheOldestNewestFirst) {
    persist::AutosaveRing ring;
    ring.Reset(SlotRecords{});
    EXPECT_EQ(ring.Count(), 0);
    std::vector<std::int32_t> files;
    for (int i = 1; i <= 5; ++i) files.push_back(ring.Push(Point("c" + std::to_string(i)), 0, "Orvendal").Slot);
    EXPECT_EQ(files, (std::vector<std::int32_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_EQ(GetText(ring.At(0).Caption), "c5");
    EXPECT_EQ(GetText(ring.At(1).Caption), "c4");
    EXPECT_EQ(GetText(ring.At(2).Caption), "c3");
    EXPECT_EQ(GetText(ring.At(0).FileName), "OrvendA2");
    EXPECT_EQ(GetText(ring.At(0).ResumeTag), "sec2-1");
    EXPECT_EQ(ring.At(3).Slot, -1);
}

TEST_F(ExtraSaves, RecordsTheLocalDateOfTheWallClock) {
    setenv("TZ", "UTC", 1);
    tzset();
    // 2001-03-05 09:07:30 UTC.
    const tagGAMEDATAINDEX r = persist::ExtraRecord(Point("Chapter2"), 0, "OrvendQ", 983783250);
    EXPECT_EQ((std::vector<std::int32_t>{r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second}),
              (std::vector<std::int32_t>{2001, 3, 5, 9, 7, 30}));
    EXPECT_EQ(GetText(r.FileName), "OrvendQ");
    EXPECT_EQ(r.AfterDialogTag[0], '\0');
}

TEST_F(ExtraSaves, QuickSaveIsAPairBesideTheSlotsAndLoads) {
    const tagGAMEDATAINDEX record = persist::ExtraRecord(Point("Quick"), 0, "OrvendQ", 0);
    ASSERT_TRUE(persist::StoreQuickSave(config, record, SaveBytes(7)));
    EXPECT_EQ(vrtest::FolderNames(Dir()), (std::vector<std::string>{"OrvendQ", "VRDIDX.quick"}));
    EXPECT_EQ(std::filesystem::file_size(Dir() / "VRDIDX.quick"), persist::kIndexSize);
    EXPECT_EQ(std::filesystem::file_size(Dir() / "OrvendQ"), persist::kSaveFileSize);
    SlotRecords read;
    ASSERT_TRUE(persist::ReadQuickIndex(config, read));
    EXPECT_EQ(GetText(read[0].Caption), "Quick");
    EXPECT_EQ(LoadedFlag(read[0]), 7);
}

// Truncated, empty, another format or another game: no record comes out,
// so nothing can be loaded from it; a record that names another file is
// dropped, so a damaged index never leads to a slot's file.
TEST_F(ExtraSaves, DamagedIndexesGiveNoRecords) {
    persist::AutosaveRing ring;
    ring.Reset(SlotRecords{});
    ring.Push(Point("A"), 0, "Orvendal");
    const std::string good = persist::SaveIndexBytes(config, ring.Records());
    tagGAMECONFIG other = config;
    other.AppName = "Other";
    SlotRecords toSlot = {};
    toSlot[0] = ring.At(0);
    SetText(toSlot[0].FileName, "Orvend3");
    SlotRecords twice = {};
    twice[0] = twice[1] = ring.At(0);
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t records;  // left after reading
        bool read;
    };
    const Case cases[] = {
        {"whole", good, 1, true},
        {"truncated", good.substr(0, good.size() - 1), 0, false},
        {"zero-length", "", 0, false},
        {"longer", good + "x", 0, false},
        {"a PNG", "\x89PNG\r\n\x1a\n" + std::string(200, 'x'), 0, false},
        {"another game's", persist::SaveIndexBytes(other, ring.Records()), 0, false},
        {"naming a slot's file", persist::SaveIndexBytes(config, toSlot), 0, true},
        {"naming a file twice", persist::SaveIndexBytes(config, twice), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(Dir());
        std::ofstream(Dir() / "VRDIDX.auto", std::ios::binary) << c.bytes;
        SlotRecords records;
        EXPECT_EQ(persist::ReadAutosaveIndex(config, records), c.read);
        persist::AutosaveRing read;
        read.Reset(records);
        EXPECT_EQ(read.Count(), c.records);
    }
    std::ofstream(Dir() / "VRDIDX.quick", std::ios::binary) << good.substr(0, 100);
    SlotRecords quick;
    EXPECT_FALSE(persist::ReadQuickIndex(config, quick));
    EXPECT_EQ(quick[0].Slot, -1);
}

TEST_F(ExtraSaves, WriterCommitsEachFileWithItsThumbnailAndTheIndex) {
    persist::AutosaveRing ring;
    ring.Reset(SlotRecords{});
    {
        persist::AutosaveWriter writer(config.AppName, persist::AutosaveIndexName(config),
                                       persist::AutosaveJournalName(config));
        for (int i = 1; i <= 4; ++i) {
            const tagGAMEDATAINDEX& record = ring.Push(Point("c" + std::to_string(i)), 0, config.AppName);
            const std::string name(GetText(record.FileName));
            ASSERT_TRUE(writer.Submit({name, SaveBytes(i), persist::ThumbnailName(name),
                                       [i] { return std::optional<std::string>("picture " + std::to_string(i)); }},
                                      persist::SaveIndexBytes(config, ring.Records())));
        }
        writer.Flush();
        EXPECT_GE(writer.Commits(), 1);
        EXPECT_FALSE(writer.TakeFailure());
    }
    SlotRecords records;
    ASSERT_TRUE(persist::ReadAutosaveIndex(config, records));
    persist::AutosaveRing read;
    read.Reset(records);
    ASSERT_EQ(read.Count(), 3);
    for (int n = 0; n < 3; ++n) {
        const int generation = 4 - n;
        EXPECT_EQ(GetText(read.At(n).Caption), "c" + std::to_string(generation));
        EXPECT_EQ(LoadedFlag(read.At(n)), generation);
        EXPECT_EQ(vrtest::ReadFile(Dir() / persist::ThumbnailName(GetText(read.At(n).FileName))),
                  "picture " + std::to_string(generation));
    }
}

// A folder that takes no file (a full disk; the tests may run as root, who
// writes into read-only folders): one failure is reported, later
// autosaves are refused, and nothing half written is left.
TEST_F(ExtraSaves, WriterStopsOnceAtAFolderThatTakesNothing) {
    vrtest::FileSizeLimit limit(1000);
    persist::AutosaveWriter writer(config.AppName, persist::AutosaveIndexName(config),
                                   persist::AutosaveJournalName(config));
    ASSERT_TRUE(writer.Submit({"OrvendA1", SaveBytes(1), "", nullptr}, std::string(persist::kIndexSize, 'i')));
    writer.Flush();
    const auto failure = writer.TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(Dir().string()), std::string::npos) << *failure;
    EXPECT_FALSE(writer.TakeFailure());  // once
    EXPECT_FALSE(writer.Submit({"OrvendA2", SaveBytes(2), "", nullptr}, std::string(persist::kIndexSize, 'i')));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "OrvendA1"));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "VRDIDX.auto"));
}

// A thumbnail that does not fit costs the thumbnail: the autosave is written
// without it, and an older picture of that file goes.
TEST_F(ExtraSaves, ThumbnailThatDoesNotFitCostsOnlyThePicture) {
    std::filesystem::create_directories(Dir());
    std::ofstream(Dir() / "OrvendA1.png") << "an older picture";
    const std::string index(persist::kIndexSize, 'i');
    {
        vrtest::FileSizeLimit limit(persist::kSaveFileSize + 10);
        persist::AutosaveWriter writer(config.AppName, persist::AutosaveIndexName(config),
                                       persist::AutosaveJournalName(config));
        ASSERT_TRUE(
            writer.Submit({"OrvendA1", SaveBytes(1), "OrvendA1.png",
                           [] { return std::optional<std::string>(std::string(persist::kSaveFileSize + 100, 'p')); }},
                          index));
        writer.Flush();
        EXPECT_FALSE(writer.TakeFailure());
    }
    EXPECT_EQ(vrtest::ReadFile(Dir() / "VRDIDX.auto"), index);
    EXPECT_EQ(std::filesystem::file_size(Dir() / "OrvendA1"), persist::kSaveFileSize);
    EXPECT_FALSE(std::filesystem::exists(Dir() / "OrvendA1.png"));
}

namespace {

// The child of the kill test: autosaves in a loop, one generation after
// the other, each save file's flags, caption and thumbnail telling its
// generation; writes a byte to `ready` once three autosaves are in place.
[[noreturn]] void AutosaveForever(const tagGAMECONFIG& config, int ready, std::int32_t generation,
                                  const std::function<std::string(std::int32_t)>& saveBytes) {
    SlotRecords records;
    persist::ReadAutosaveIndex(config, records);
    persist::AutosaveRing ring;
    ring.Reset(records);
    persist::AutosaveWriter writer(config.AppName, persist::AutosaveIndexName(config),
                                   persist::AutosaveJournalName(config));
    for (bool told = false;; ++generation) {
        tagGAMEDATAINDEX point;
        SetText(point.Caption, std::to_string(generation));
        SetText(point.ResumeTag, "s");
        SetText(point.ScriptFile, "opn");
        const tagGAMEDATAINDEX& record = ring.Push(point, generation, config.AppName);
        const std::string name(GetText(record.FileName));
        // A thumbnail large enough that kills land inside its write too.
        const std::string picture = std::to_string(generation) + std::string(64 * 1024, 'p');
        writer.Submit({name, saveBytes(generation), persist::ThumbnailName(name),
                       [picture] { return std::optional<std::string>(picture); }},
                      persist::SaveIndexBytes(config, ring.Records()));
        writer.Flush();
        if (!told && ring.Count() == persist::kAutosaveCount) {
            told = true;
            const char byte = 'r';
            if (write(ready, &byte, 1) != 1) _exit(5);
        }
    }
}

}  // namespace

// Processes killed (SIGKILL) at random instants while they autosave, 200
// times: after the start-up tidying each autosave the index names loads,
// whole, and its save file and thumbnail are of the generation its record
// gives (the old version or the new, never a mix); no scratch file stays.
TEST_F(ExtraSaves, KilledAutosavesLeaveEachFileOldOrNew) {
    constexpr int kKills = 200;
    std::mt19937 random(12345);
    std::int32_t newest = 0;
    int advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            AutosaveForever(config, ends[1], newest + 1, [this](std::int32_t g) { return SaveBytes(g); });
        }
        close(ends[1]);
        char byte = 0;
        const bool started = read(ends[0], &byte, 1) == 1;
        close(ends[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child never autosaved";
        ASSERT_TRUE(WIFSIGNALED(status));

        persist::TidyExtraSaves(config);
        SlotRecords records;
        ASSERT_TRUE(persist::ReadAutosaveIndex(config, records));
        persist::AutosaveRing ring;
        ring.Reset(records);
        ASSERT_EQ(ring.Count(), 3);
        std::int32_t previous = 0;
        for (std::int32_t n = 0; n < 3; ++n) {
            const tagGAMEDATAINDEX& record = ring.At(n);
            const std::int32_t generation = std::stoi(std::string(GetText(record.Caption)));
            if (n > 0) {
                EXPECT_LT(generation, previous);
            }
            previous = generation;
            EXPECT_EQ(LoadedFlag(record), generation) << GetText(record.FileName);
            const std::string picture = vrtest::ReadFile(Dir() / persist::ThumbnailName(GetText(record.FileName)));
            EXPECT_EQ(picture.substr(0, picture.find('p')), std::to_string(generation));
            EXPECT_EQ(picture.size(), std::to_string(generation).size() + 64 * 1024);
        }
        const std::int32_t now = std::stoi(std::string(GetText(ring.At(0).Caption)));
        EXPECT_GE(now, newest);
        if (now > newest) ++advanced;
        newest = now;
        for (const std::string& name : vrtest::FolderNames(Dir())) EXPECT_NE(name.front(), '.') << name;
    }
    // The kills let the autosaves go on between them.
    EXPECT_GT(advanced, kKills / 2);
}
