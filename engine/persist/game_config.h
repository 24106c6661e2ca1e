#pragma once
// SYSCFG's lines read into the configuration record.

#include "common/platform/string_list.h"
#include "engine/persist/tagGAMECONFIG.h"

#include <functional>

namespace vr::persist {

// Receives each "CharSet" value; the record has no field for them.
using CharSetSink = std::function<void(const char* value)>;

// Sets field `key` (0..13) to `value`, cut to the field; key 2 prefixes
// "\\Software"; key 14 hands the value to `charSet` (if any).
void SetGameConfigValue(tagGAMECONFIG& config, int key, const char* value, const CharSetSink& charSet);

// "Key=Value" or "Key<tab>Value" lines; keys ignore ASCII case, blanks
// belong to key and value, unknown keys are skipped.
void ReadGameConfigLines(const StringList& lines, tagGAMECONFIG& config, const CharSetSink& charSet);

}  // namespace vr::persist
