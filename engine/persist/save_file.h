#pragma once
// Save files: the interpreter's position and the save point's flags behind
// the common header, one file a slot, named by the slot's record.

#include "common/platform/atomic_file.h"
#include "common/platform/string_list.h"
#include "engine/persist/data_file.h"
#include "engine/persist/persist_state.h"
#include "engine/persist/save_index.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vr::persist {

// Where in the script a saved game stands.
struct SavePosition {
    std::int32_t SectionIndex = 0;
    std::int32_t PrevSectionIndex = 0;
    std::int32_t CurrentLine = 0;
    std::int32_t SectionEndLine = 0;
};

// In a save file: the four integers in this order (data_file.h).
template <class IO, Layout<SavePosition> Position>
void Sync(IO& io, Position& p) {
    for (auto* v : {&p.SectionIndex, &p.PrevSectionIndex, &p.CurrentLine, &p.SectionEndLine}) io.Int32(*v);
}

// The bytes of a save file: the header, `position` and `flags`.
std::string SaveFileBytes(std::string_view appName, const SavePosition& position, const FlagTable& flags);

// The save file of `record`, complete in a temporary file beside its target,
// waiting to be renamed into place (Commit). Nothing when it cannot be written.
std::unique_ptr<AtomicFile> StageSaveFile(std::string_view appName, const tagGAMEDATAINDEX& record,
                                          const SavePosition& position, const FlagTable& flags);

// Stores a save: the index with `records` and, when the record of `slot`
// names one, its save file, as one commit (save_commit.h). False, with the
// old index and save file in place, when it cannot.
bool StoreSave(const tagGAMECONFIG& config, const SlotRecords& records, std::int32_t slot, const SavePosition& position,
               const FlagTable& flags);

// At start-up, for the process that owns the save folder: completes a save
// that was interrupted after its commit was decided, and removes the
// temporary files that interrupted writes of SYSDAT.DAT, the index and the
// save files left behind.
void TidySaveFolder(const tagGAMECONFIG& config);

// Reads and checks the whole save file of `record`; false, leaving both
// outputs alone, when it is missing, foreign or cut short.
bool ReadSaveFile(std::string_view appName, const tagGAMEDATAINDEX& record, SavePosition& position, FlagTable& flags);

// The slot records after the save/load dialog: a slot whose text looks
// empty is cleared (deleted in the dialog), and `slot` takes the save point
// with the date of its text and its own file name.
void StoreSlotRecords(tagGAMEDATAINDEX (&records)[kSlotCount], const StringList& texts, std::int32_t slot,
                      const tagGAMEDATAINDEX& savePoint, std::string_view appName);

}  // namespace vr::persist
