#pragma once
// SYSDAT.DAT: the whole flag table, kept across games.

#include "engine/persist/data_file.h"

#include <string_view>

namespace vr::persist {

inline constexpr const char* kSystemDataName = "SYSDAT.DAT";

// Replaces the file atomically; false (the old file whole) when it cannot.
bool WriteSystemData(std::string_view appName, const FlagTable& flags);
// Reads the flags the file holds (a short file replaces only those); false,
// leaving them alone, when there is no file of this game.
bool ReadSystemData(std::string_view appName, FlagTable& flags);

}  // namespace vr::persist
