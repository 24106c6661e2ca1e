// Reading SYSCFG into the configuration record.

#include "common/system/debug_log.h"
#include "engine/persist/text_field.h"
#include "engine/script/TVrScript.h"

#include <strings.h>

namespace vr {

void TVrScript::LoadGameConfig() {
    debuglog::Write("ロード・システム設定情報");
    StringList lines;
    // A missing file leaves the record as it is; the consumers have defaults.
    BinIO.LoadScriptData(lines, System.GetPathName() + "\\SYSCFG");
    std::vector<std::string> tokens;
    for (const std::string& line : lines) {
        // Blanks belong to key and value: "AppName = X" names no key.
        System.DivideArgs(kConfigDelims, line.c_str(), tokens, 2);
        if (tokens.empty()) continue;
        for (int key = 0; key <= kCharSetKey; ++key) {
            if (strcasecmp(tokens[0].c_str(), kGameConfigKeys[key].name) != 0) continue;
            if (tokens.size() >= 2) SetGameConfig(key, tokens[1].c_str());
            break;
        }
    }
    debuglog::Write("ロード・システム設定情報完了！");
}

void TVrScript::SetGameConfig(int key, const char* value) {
    if (key < 0 || key > kCharSetKey) return;
    const std::string_view text = value ? value : "";
    if (key == kCharSetKey) {
        if (Persist.TextAttributeHook) Persist.TextAttributeHook(std::string(text).c_str());
        return;
    }
    const GameConfigKey& entry = kGameConfigKeys[key];
    std::string stored = key == 2 ? "\\Software" + std::string(text) : std::string(text);
    GameConfig.*entry.field = std::string(FitText(stored, entry.capacity));
}

}  // namespace vr
