// Reading SYSCFG into the configuration record.

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/persist/game_config.h"
#include "engine/persist/save_index.h"
#include "engine/script/TVrScript.h"

namespace vr {

void TVrScript::LoadGameConfig() {
    debuglog::Write("ロード・システム設定情報");
    TextLines lines;
    // A missing file leaves the record as it is; the consumers have defaults.
    if (BinIO.LoadScriptData(lines, System.GetPathName() + "\\SYSCFG")) CheckTextEncoding(lines, BinIO.LoadedFile);
    persist::ReadGameConfigLines(lines.ToList(), GameConfig, Persist.TextAttributeHook);
    RefuseClashingSaveIndex(BinIO.LoadedFile);
    debuglog::Write("ロード・システム設定情報完了！");
}

void TVrScript::SetGameConfig(int key, const char* value) {
    persist::SetGameConfigValue(GameConfig, key, value, Persist.TextAttributeHook);
    RefuseClashingSaveIndex(ScriptFile);
}

void TVrScript::RefuseClashingSaveIndex(const std::filesystem::path& file) {
    const std::string other = persist::SaveIndexClash(GameConfig);
    if (other.empty()) return;
    // The index written under that name would replace the other file.
    const std::string text = "DataIndex \"" + sjis::ToUtf8(GameConfig.DataIndex) + "\" names the save folder's " +
                             sjis::ToUtf8(other) + ": the save index is kept in " +
                             persist::SaveIndexName(tagGAMECONFIG{}) + " instead";
    GameConfig.DataIndex.clear();
    debuglog::Write(text);
    WarnAt(file, 0, text);
    if (NoticeHook) NoticeHook((file.empty() ? std::string("SYSCFG") : file.string()) + ": " + text);
}

}  // namespace vr
