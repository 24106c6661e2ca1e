#pragma once
// The player's own saves beside the ten slots: the quick save and a ring
// of three autosaves. Each is a save file of the slots' layout under a name
// of its own, and each set has an index of the save index's layout (also
// under a name of its own) that holds its records: the quick save in
// record 0, the autosaves newest first in records 0..2. The ten slots'
// files and the save index are never touched here.

#include "engine/persist/save_index.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vr::persist {

inline constexpr std::int32_t kAutosaveCount = 3;

// "<prefix>Q" and "<prefix>A1".."<prefix>A3" (`number` 0..2), the prefix
// that of the slots' save files ("Orvend3" -> "OrvendQ", "OrvendA1").
std::string QuickSaveName(std::string_view appName);
std::string AutosaveName(std::string_view appName, std::int32_t number);

// The indexes: the save index's name with ".quick" or ".auto" added, and
// the journals of their commits.
std::string QuickIndexName(const tagGAMECONFIG& config);
std::string AutosaveIndexName(const tagGAMECONFIG& config);
std::string QuickJournalName(const tagGAMECONFIG& config);
std::string AutosaveJournalName(const tagGAMECONFIG& config);

// The thumbnail file beside a save file: its name with ".png" added.
std::string ThumbnailName(std::string_view saveFileName);

// Every file name the player's own saves use (saves, indexes, journals,
// thumbnails, the slots' thumbnails too), for the tidying at start-up.
std::vector<std::string> ExtraSaveFiles(const tagGAMECONFIG& config);

// A record for a save made now: the save point's caption, resume tag and
// script, the local date of `wallSeconds`, `number` as Slot and `fileName`.
tagGAMEDATAINDEX ExtraRecord(const tagGAMEDATAINDEX& savePoint, std::int32_t number, std::string_view fileName,
                             std::int64_t wallSeconds);

// Reads the index `indexName`. Unlike the save index, it is taken whole or
// not at all: false, with `records` all empty, when it is missing, foreign
// or not exactly of the layout's size. A record that does not name the
// file it must name (for the autosaves: one of the three, each once) is
// cleared, so a damaged index never leads to another file.
bool ReadQuickIndex(const tagGAMECONFIG& config, SlotRecords& records);
bool ReadAutosaveIndex(const tagGAMECONFIG& config, SlotRecords& records);

// The quick save: its index and save file replaced as one commit. False,
// with the old pair in place, when it cannot be written.
bool StoreQuickSave(const tagGAMECONFIG& config, const tagGAMEDATAINDEX& record, const std::string& saveBytes);

// At start-up, for the process that owns the save folder: completes the
// commits of the player's own saves that were interrupted after they were
// decided, and removes their temporary files.
void TidyExtraSaves(const tagGAMECONFIG& config);

// The order of the autosaves, kept on the GUI thread: newest first, each
// record naming one of the three files.
class AutosaveRing {
public:
    // From the autosave index as read (ReadAutosaveIndex).
    void Reset(const SlotRecords& records);
    // A new autosave of `savePoint` at `wallSeconds`: it takes the file of
    // the oldest (or one not in use yet) and comes first. Returns its record.
    const tagGAMEDATAINDEX& Push(const tagGAMEDATAINDEX& savePoint, std::int64_t wallSeconds, std::string_view appName);
    // Autosave `n` from the newest (0); Slot -1 when there is none.
    const tagGAMEDATAINDEX& At(std::int32_t n) const { return records_[n]; }
    std::int32_t Count() const;
    const SlotRecords& Records() const { return records_; }

private:
    SlotRecords records_;
};

}  // namespace vr::persist
