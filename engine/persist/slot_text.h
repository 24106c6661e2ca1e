#pragma once
// The texts the save/load dialog shows for the slots, and the name of a
// slot's save file.

#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vr::persist {

// The full-width hyphen-minus "－" (Shift_JIS 0x81 0x7C): a slot text that
// contains it stands for an empty slot.
inline constexpr std::string_view kEmptySlotMark = "\x81\x7C";

bool IsEmptySlotText(std::string_view text);

// "year/month/day hour:minute:second caption", numbers without leading zeros.
std::string SlotText(const tagGAMEDATAINDEX& record);

// Fills the date fields of `record` from the first six numbers of a slot
// text (the C library's atol on each token; a missing token leaves its field).
void ReadSlotDate(std::string_view text, tagGAMEDATAINDEX& record);

// The first six bytes of `appName` (whole characters only) and the slot
// number: "Orvend3" for Orvendal. A "/" or "\\" in the prefix becomes "_",
// and dots too when it would contain "..", so that the name always stays a
// plain file name.
std::string SaveFileName(std::string_view appName, std::int32_t slot);

}  // namespace vr::persist
