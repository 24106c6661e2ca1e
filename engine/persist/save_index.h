#pragma once
// The save index: ten slot records behind the common header, in the file
// the configuration's DataIndex names ("VRDIDX" when it names none).

#include "engine/persist/persist_state.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vr::persist {

using SlotRecords = tagGAMEDATAINDEX[kSlotCount];

// The other file of the save folder that the configured DataIndex names
// (the system data, a save file, the read marks), with letter case ignored
// as the folder's names are found; empty when it names none of them.
std::string SaveIndexClash(const tagGAMECONFIG& config);

// The index's file name, the journal of a save's commit beside it, and
// the index's bytes. A DataIndex that names another file of the save folder
// (SaveIndexClash) is not used: the index would overwrite that file.
std::string SaveIndexName(const tagGAMECONFIG& config);
std::string SaveJournalName(const tagGAMECONFIG& config);
std::string SaveIndexBytes(const tagGAMECONFIG& config, const SlotRecords& records);
// Reads `bytes` as an index of this game's; false when it is another
// game's or not whole.
bool SaveIndexFromBytes(const tagGAMECONFIG& config, std::string_view bytes, SlotRecords& records);

// A save interrupted after its commit was decided is completed first.
// -1 when the index is missing, foreign or its name is no plain file name;
// else the number of used slots. A short file replaces the records it holds.
std::int32_t ReadSaveIndex(const tagGAMECONFIG& config, SlotRecords& records);
// Replaces the index atomically; false (the old one whole) when it cannot.
bool WriteSaveIndex(const tagGAMECONFIG& config, const SlotRecords& records);

}  // namespace vr::persist
