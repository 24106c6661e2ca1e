#pragma once
// What the interpreter keeps for saving and loading: the ten slot records,
// the live save point with its copy of the flags, the slot texts the
// save/load dialog shows and edits, and whether a save exists.

#include "common/platform/string_list.h"
#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstdint>
#include <functional>

namespace vr {

inline constexpr int kSlotCount = 10;

struct PersistState {
    tagGAMEDATAINDEX GameDataIndex[kSlotCount];  // as last read from the save index
    tagGAMEDATAINDEX SavePoint;                  // set by "svpoint"; AfterDialogTag by "save"/"load"
    std::int32_t SavePointFlags[100][100] = {};  // the flags at the last "svpoint"
    StringList DataIndexList;                    // the ten slot texts of the dialog
    std::uint8_t LoadEnabled = 0;                // a used slot was found or a save was stored
    // Counts the "svpoint"s run, so the window sees in which tick play
    // passed one (for the save's picture and the autosave).
    std::uint32_t SavePointsPassed = 0;

    // Receives each "CharSet" value of SYSCFG; the text subsystem installs
    // its attribute parser here. Values are dropped while none is set.
    std::function<void(const char* attribute)> TextAttributeHook;
};

}  // namespace vr
