// Reading SYSCFG into the configuration record.

#include "common/system/debug_log.h"
#include "engine/persist/game_config.h"
#include "engine/script/TVrScript.h"

namespace vr {

void TVrScript::LoadGameConfig() {
    debuglog::Write("ロード・システム設定情報");
    TextLines lines;
    // A missing file leaves the record as it is; the consumers have defaults.
    if (BinIO.LoadScriptData(lines, System.GetPathName() + "\\SYSCFG")) CheckTextEncoding(lines, BinIO.LoadedFile);
    persist::ReadGameConfigLines(lines.ToList(), GameConfig, Persist.TextAttributeHook);
    debuglog::Write("ロード・システム設定情報完了！");
}

void TVrScript::SetGameConfig(int key, const char* value) {
    persist::SetGameConfigValue(GameConfig, key, value, Persist.TextAttributeHook);
}

}  // namespace vr
