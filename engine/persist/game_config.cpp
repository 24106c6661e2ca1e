/*
 * Splits each configuration line into a key and a value, finds the key in kGameConfigKeys and
 * stores the value through that entry's member pointer. The table index is the key number, so the
 * order of the table decides which special cases apply.
 */
#include "engine/persist/game_config.h"

#include "common/platform/text_field.h"
#include "common/system/TVrSystem.h"

#include <strings.h>

namespace vr::persist {

void SetGameConfigValue(tagGAMECONFIG& config, int key, const char* value, const CharSetSink& charSet) {
    if (key < 0 || key > kCharSetKey) return;
    const std::string_view text = value ? value : "";
    if (key == kCharSetKey) {
        // The pointer is to a temporary string that ends with this call; a sink that needs the
        // text later must copy it.
        if (charSet) charSet(std::string(text).c_str());
        return;
    }
    const GameConfigKey& entry = kGameConfigKeys[key];
    // The prefix is added before the cut, so it uses up part of the field's capacity.
    std::string stored = key == 2 ? "\\Software" + std::string(text) : std::string(text);
    config.*entry.field = std::string(FitText(stored, entry.capacity));
}

void ReadGameConfigLines(const StringList& lines, tagGAMECONFIG& config, const CharSetSink& charSet) {
    const TVrSystem system;
    StringList tokens;
    for (const std::string& line : lines) {
        // Blanks belong to key and value: "AppName = X" names no key.
        system.DivideArgs(kConfigDelims, line.c_str(), tokens, 2);
        if (tokens.empty()) continue;
        for (int key = 0; key <= kCharSetKey; ++key) {
            if (strcasecmp(tokens[0].c_str(), kGameConfigKeys[key].name) != 0) continue;
            // A key without a value leaves its field as it was.
            if (tokens.size() >= 2) SetGameConfigValue(config, key, tokens[1].c_str(), charSet);
            break;
        }
    }
}

}  // namespace vr::persist
