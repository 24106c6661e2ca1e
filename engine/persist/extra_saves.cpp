/*
 * Builds the names and index records of the quick save and the autosaves, reads their indexes back
 * and replaces the quick save on disk. ExtraRecord puts a number and a file name into a record,
 * and the index readers later check both against the naming functions here, so names and checks
 * have to change together. AutosaveRing works in memory only: Reset takes the records
 * ReadAutosaveIndex left, and Push picks the file of the next autosave, which the caller has to
 * write. TidyExtraSaves belongs before the first index read, since it may still put a newer index
 * in place.
 */
#include "engine/persist/extra_saves.h"

#include "common/platform/text_field.h"
#include "engine/persist/data_file.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/slot_text.h"

#include <ctime>

namespace vr::persist {

namespace {

constexpr const char* kQuickMark = "Q";
constexpr const char* kAutosaveMark = "A";
constexpr const char* kQuickIndexSuffix = ".quick";
constexpr const char* kAutosaveIndexSuffix = ".auto";
constexpr const char* kJournalSuffix = ".journal";
constexpr const char* kThumbnailSuffix = ".png";

// The slots' save file name without its slot number: one rule for the
// prefix everywhere.
std::string SavePrefix(std::string_view appName) {
    // Dropping one character is enough because slot 0's number takes just one, at the very end of
    // the name. Anything added behind the number would break the names built on this prefix.
    std::string name = SaveFileName(appName, 0);
    name.pop_back();
    return name;
}

// The whole index `name`, or false with `records` empty.
bool ReadWholeIndex(const tagGAMECONFIG& config, const std::string& name, SlotRecords& records) {
    // Cleared before anything can fail, so a missing or wrong-sized file leaves no records of an
    // earlier read behind.
    for (tagGAMEDATAINDEX& record : records) record.Clear();
    auto file = FindDataFile(config.AppName, name);
    if (!file) return false;
    // The limit is one byte above the layout's size, so an overlong file cannot pass the size test
    // by being cut to fit.
    auto bytes = ReadDataFile(*file, kIndexSize + 1);
    if (!bytes || bytes->size() != kIndexSize) return false;
    if (!SaveIndexFromBytes(config, *bytes, records)) return false;
    // ExtraRecord does not fill this field, so a tag found in the file is dropped here.
    for (tagGAMEDATAINDEX& record : records) record.AfterDialogTag[0] = '\0';
    return true;
}

}  // namespace

std::string QuickSaveName(std::string_view appName) { return SavePrefix(appName) + kQuickMark; }

std::string AutosaveName(std::string_view appName, std::int32_t number) {
    return SavePrefix(appName) + kAutosaveMark + std::to_string(number + 1);
}

std::string QuickIndexName(const tagGAMECONFIG& config) { return SaveIndexName(config) + kQuickIndexSuffix; }
std::string AutosaveIndexName(const tagGAMECONFIG& config) { return SaveIndexName(config) + kAutosaveIndexSuffix; }
std::string QuickJournalName(const tagGAMECONFIG& config) { return QuickIndexName(config) + kJournalSuffix; }
std::string AutosaveJournalName(const tagGAMECONFIG& config) { return AutosaveIndexName(config) + kJournalSuffix; }

std::string ThumbnailName(std::string_view saveFileName) { return std::string(saveFileName) + kThumbnailSuffix; }

// Gives 22 names: four indexes and journals, ten slot thumbnails, and the four saves with a
// thumbnail each. The slots' own save files are left to TidySaveFolder.
std::vector<std::string> ExtraSaveFiles(const tagGAMECONFIG& config) {
    std::vector<std::string> names{QuickIndexName(config), AutosaveIndexName(config), QuickJournalName(config),
                                   AutosaveJournalName(config)};
    std::vector<std::string> saves{QuickSaveName(config.AppName)};
    for (std::int32_t n = 0; n < kAutosaveCount; ++n) saves.push_back(AutosaveName(config.AppName, n));
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot)
        names.push_back(ThumbnailName(SaveFileName(config.AppName, slot)));
    for (const std::string& save : saves) {
        names.push_back(save);
        names.push_back(ThumbnailName(save));
    }
    return names;
}

tagGAMEDATAINDEX ExtraRecord(const tagGAMEDATAINDEX& savePoint, std::int32_t number, std::string_view fileName,
                             std::int64_t wallSeconds) {
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    tagGAMEDATAINDEX record;
    record.Slot = number;
    // std::tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is stored as
    // year 2025, month 1.
    record.Year = local.tm_year + 1900;
    record.Month = local.tm_mon + 1;
    record.Day = local.tm_mday;
    record.Hour = local.tm_hour;
    record.Minute = local.tm_min;
    record.Second = local.tm_sec;
    SetText(record.Caption, GetText(savePoint.Caption));
    SetText(record.ResumeTag, GetText(savePoint.ResumeTag));
    SetText(record.ScriptFile, GetText(savePoint.ScriptFile));
    SetText(record.FileName, fileName);
    return record;
}

// True means only that the index was read; record 0 may still have been cleared, so callers must
// check its Slot.
bool ReadQuickIndex(const tagGAMECONFIG& config, SlotRecords& records) {
    if (!ReadWholeIndex(config, QuickIndexName(config), records)) return false;
    const std::string name = QuickSaveName(config.AppName);
    for (std::int32_t i = 0; i < kSlotCount; ++i) {
        tagGAMEDATAINDEX& record = records[i];
        if (i != 0 || record.Slot != 0 || GetText(record.FileName) != name) record.Clear();
    }
    return true;
}

bool ReadAutosaveIndex(const tagGAMECONFIG& config, SlotRecords& records) {
    if (!ReadWholeIndex(config, AutosaveIndexName(config), records)) return false;
    bool taken[kAutosaveCount] = {};
    for (std::int32_t i = 0; i < kSlotCount; ++i) {
        tagGAMEDATAINDEX& record = records[i];
        const std::int32_t n = record.Slot;
        // The range tests on n stand before taken[n], which would otherwise be read out of bounds
        // for an empty record's -1. With Slots 2, 2, 0 and matching names, the second 2 is cleared
        // and the gap stays until AutosaveRing::Reset closes it.
        const bool fits = i < kAutosaveCount && n >= 0 && n < kAutosaveCount && !taken[n] &&
                          GetText(record.FileName) == AutosaveName(config.AppName, n);
        if (!fits) {
            record.Clear();
            continue;
        }
        taken[n] = true;
    }
    return true;
}

// The record must have Slot 0 and the name QuickSaveName gives, or ReadQuickIndex will clear it on
// the next read.
bool StoreQuickSave(const tagGAMECONFIG& config, const tagGAMEDATAINDEX& record, const std::string& saveBytes) {
    SlotRecords records;
    records[0] = record;
    const std::vector<FileToCommit> files{{QuickIndexName(config), SaveIndexBytes(config, records)},
                                          {std::string(GetText(record.FileName)), saveBytes}};
    return CommitFiles(config.AppName, QuickJournalName(config), files);
}

void TidyExtraSaves(const tagGAMECONFIG& config) {
    // Pending commits are finished before the scratch files go: their renames need those temporary
    // files, and FinishPendingCommit takes a missing one as already renamed.
    FinishPendingCommit(config.AppName, QuickJournalName(config));
    FinishPendingCommit(config.AppName, AutosaveJournalName(config));
    RemoveScratchFiles(config.AppName, ExtraSaveFiles(config));
}

void AutosaveRing::Reset(const SlotRecords& records) {
    for (std::int32_t i = 0; i < kSlotCount; ++i) records_[i] = i < kAutosaveCount ? records[i] : tagGAMEDATAINDEX{};
    // Those in use first, in their order.
    std::int32_t kept = 0;
    // kept never runs ahead of i, so no record is overwritten before it was looked at. Slots 2,
    // -1, 0 become 2, 0, 0, and the loop below clears the last one, which is a leftover copy.
    for (std::int32_t i = 0; i < kAutosaveCount; ++i) {
        if (records_[i].Slot != -1) records_[kept++] = records_[i];
    }
    for (std::int32_t i = kept; i < kAutosaveCount; ++i) records_[i].Clear();
}

const tagGAMEDATAINDEX& AutosaveRing::Push(const tagGAMEDATAINDEX& savePoint, std::int64_t wallSeconds,
                                           std::string_view appName) {
    // The file no record uses, else the oldest one's.
    bool used[kAutosaveCount] = {};
    for (std::int32_t i = 0; i < kAutosaveCount; ++i) {
        if (records_[i].Slot >= 0 && records_[i].Slot < kAutosaveCount) used[records_[i].Slot] = true;
    }
    // This fallback counts only when all three files are in use; the three records then hold 0, 1
    // and 2 once each, so the number is in range. It must be read before the shift below drops the
    // oldest record.
    std::int32_t number = records_[kAutosaveCount - 1].Slot;
    // Counting down lets the lowest free number win. From an empty ring, pushes take 0, 1 and 2;
    // the fourth finds none free and reuses 0, then the oldest.
    for (std::int32_t n = kAutosaveCount - 1; n >= 0; --n) {
        if (!used[n]) number = n;
    }
    // Moves from the back, so each record is copied before its place is overwritten.
    for (std::int32_t i = kAutosaveCount - 1; i > 0; --i) records_[i] = records_[i - 1];
    records_[0] = ExtraRecord(savePoint, number, AutosaveName(appName, number), wallSeconds);
    // The reference points into the ring, so the next Push or Reset changes what it shows.
    return records_[0];
}

// After Reset or Push the used records stand together at the front, so At(0) to At(Count() - 1)
// are the ones in use.
std::int32_t AutosaveRing::Count() const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < kAutosaveCount; ++i) count += records_[i].Slot != -1 ? 1 : 0;
    return count;
}

}  // namespace vr::persist
