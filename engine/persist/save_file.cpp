/*
 * Turns a script position and flag table into a save file and back, and keeps the slot records in
 * step with those files. SyncSaveFile describes the layout once for both directions, so a change
 * there alters writing and reading together. For a save, StoreSlotRecords first gives the slot's
 * record its file name; StoreSave then uses that name and commits the file with the index.
 */
#include "engine/persist/save_file.h"

#include "common/platform/text_field.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/system_data.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vr::persist {

namespace {

// A save file: the common header, the position, the flag table. Reading,
// false when the file is not this game's.
template <class IO, Layout<SavePosition> Position, Layout<FlagTable> Flags>
bool SyncSaveFile(IO& io, std::string_view appName, Position& position, Flags& flags) {
    // The header goes first, so a foreign file is refused before position or flags are read.
    if (!SyncHeader(io, appName)) return false;
    Sync(io, position);
    Sync(io, flags);
    return true;
}

}  // namespace

std::string SaveFileBytes(std::string_view appName, const SavePosition& position, const FlagTable& flags) {
    ByteWriter out;
    SyncSaveFile(out, appName, position, flags);
    return out.Data();
}

// The target keeps its old content until the caller commits the returned file.
std::unique_ptr<AtomicFile> StageSaveFile(std::string_view appName, const tagGAMEDATAINDEX& record,
                                          const SavePosition& position, const FlagTable& flags) {
    auto target = DataFileForWrite(appName, GetText(record.FileName));
    if (!target) return nullptr;
    auto file = std::make_unique<AtomicFile>(*target);
    if (!file->Create() || !file->Write(SaveFileBytes(appName, position, flags))) return nullptr;
    return file;
}

bool StoreSave(const tagGAMECONFIG& config, const SlotRecords& records, std::int32_t slot, const SavePosition& position,
               const FlagTable& flags) {
    std::vector<FileToCommit> files{{SaveIndexName(config), SaveIndexBytes(config, records)}};
    const std::string_view saveName = GetText(records[slot].FileName);
    // A record without a file name, such as one StoreSlotRecords cleared, means that only the
    // index is committed.
    if (!saveName.empty()) files.push_back({std::string(saveName), SaveFileBytes(config.AppName, position, flags)});
    return CommitFiles(config.AppName, SaveJournalName(config), files);
}

void TidySaveFolder(const tagGAMECONFIG& config) {
    // Comes before the removal for the same reason as in TidyExtraSaves: the journal's renames
    // need the temporary files.
    FinishPendingCommit(config.AppName, SaveJournalName(config));
    std::vector<std::string> names{kSystemDataName, SaveIndexName(config), SaveJournalName(config)};
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) names.push_back(SaveFileName(config.AppName, slot));
    RemoveScratchFiles(config.AppName, names);
}

bool ReadSaveFile(std::string_view appName, const tagGAMEDATAINDEX& record, SavePosition& position, FlagTable& flags) {
    // A name from the index is a plain name in the save folder, never a path.
    auto file = FindDataFile(appName, GetText(record.FileName));
    if (!file) return false;
    auto bytes = ReadDataFile(*file, kSaveFileSize);
    if (!bytes) return false;
    ByteReader in(*bytes);
    // Reading goes into copies, and the outputs change only after the header and completeness
    // checks, so a failed load cannot leave a new position with old flags.
    SavePosition read = position;
    // The struct wraps the table because std::make_unique does not accept an array type of fixed
    // size.
    struct SavedFlags {
        FlagTable Table = {};
    };
    auto saved = std::make_unique<SavedFlags>();  // 40 KB: not on the stack
    if (!SyncSaveFile(in, appName, read, saved->Table) || !in.Complete()) return false;
    position = read;
    // flags is a reference to an array, so sizeof covers the whole table and not just a pointer.
    std::memcpy(flags, saved->Table, sizeof flags);
    return true;
}

void StoreSlotRecords(tagGAMEDATAINDEX (&records)[kSlotCount], const StringList& texts, std::int32_t slot,
                      const tagGAMEDATAINDEX& savePoint, std::string_view appName) {
    // Slots beyond the end of a short text list keep their records.
    const std::size_t count = std::min<std::size_t>(texts.size(), kSlotCount);
    for (std::size_t i = 0; i < count; ++i) {
        tagGAMEDATAINDEX& record = records[i];
        const std::string& text = texts[i];
        // Tested before the slot number, so an empty-looking text clears even the slot being
        // saved. With slot 3 and an empty text 5, record 3 is filled, record 5 cleared and the
        // others stay as they were.
        if (IsEmptySlotText(text)) {
            record.Clear();  // deleted in the dialog, or saved with an empty-looking text
        } else if (static_cast<std::int32_t>(i) == slot) {
            // The date comes from the dialog's text and not from the clock, so the record agrees
            // with what the player saw.
            ReadSlotDate(text, record);
            record.Slot = slot;
            SetText(record.Caption, GetText(savePoint.Caption));
            SetText(record.ResumeTag, GetText(savePoint.ResumeTag));
            SetText(record.ScriptFile, GetText(savePoint.ScriptFile));
            SetText(record.FileName, SaveFileName(appName, slot));
        }
    }
}

}  // namespace vr::persist
