// Saving and loading: system data ("syssv", "sysld"), the save point
// ("svpoint"), the slot dialog's requests ("save", "load") and its slot
// texts, saves into slots and loading them, and the load check ("checkld").

#include "common/platform/contained_path.h"
#include "common/platform/text_field.h"
#include "common/system/debug_log.h"
#include "engine/persist/save_file.h"
#include "engine/persist/save_index.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/system_data.h"
#include "engine/script/TVrScript.h"

#include <cstring>
#include <memory>

namespace vr {

namespace {

bool IsSlot(std::int32_t slot) { return slot >= 0 && slot < kSlotCount; }

persist::SavePosition PositionOf(const TVrScript& s) {
    return {s.SectionIndex, s.PrevSectionIndex, s.CurrentLine, s.SectionEndLine};
}

// The whole argument text, not a token, names the section to continue at
// after the dialog.
void StoreAfterDialogTag(PersistState& persist, const char* args) {
    SetText(persist.SavePoint.AfterDialogTag, args ? args : "");
}

}  // namespace

void TVrScript::SaveSystemData(const char*) {
    // The script learns nothing of a failure; the log says what happened.
    persist::WriteSystemData(GameConfig.AppName, Flags.FlagTable);
}

void TVrScript::LoadSystemData(const char*) { persist::ReadSystemData(GameConfig.AppName, Flags.FlagTable); }

std::int32_t TVrScript::LoadGameDataIndex() { return persist::ReadSaveIndex(GameConfig, Persist.GameDataIndex); }

bool TVrScript::SaveGameDataIndex() { return persist::WriteSaveIndex(GameConfig, Persist.GameDataIndex); }

void TVrScript::SetSavePointData(const char* args) {
    const StringList tokens = CutArgs(args, 3);
    tagGAMEDATAINDEX& point = Persist.SavePoint;
    const std::string file = tokens.size() > 0 ? tokens[0] : std::string();
    const std::string tag = tokens.size() > 1 ? tokens[1] : std::string();
    // A missing token leaves its field as it was; longer texts are cut.
    if (tokens.size() > 0) SetText(point.ScriptFile, tokens[0]);
    if (tokens.size() > 1) SetText(point.ResumeTag, tokens[1]);
    if (tokens.size() > 2) SetText(point.Caption, tokens[2]);
    static_assert(sizeof Persist.SavePointFlags == sizeof Flags.FlagTable);
    std::memcpy(Persist.SavePointFlags, Flags.FlagTable, sizeof Persist.SavePointFlags);
    ++Persist.SavePointsPassed;
    debuglog::WriteSjis("セット・セーブポイント：(", file + ")(" + tag, ")");
}

void TVrScript::RequestSaveDialog(const char* args) {
    Requests.DataDialogRequest = kDataDialogSave;
    StoreAfterDialogTag(Persist, args);
}

void TVrScript::RequestLoadDialog(const char* args) {
    Requests.DataDialogRequest = kDataDialogLoad;
    StoreAfterDialogTag(Persist, args);
}

bool TVrScript::GetGameDataIndex(std::string& caption, std::string& afterTag) {
    Persist.DataIndexList.clear();
    const std::int32_t used = LoadGameDataIndex();
    for (const tagGAMEDATAINDEX& record : Persist.GameDataIndex) {
        const bool empty = used <= 0 || record.Slot == -1;
        Persist.DataIndexList.push_back(empty ? GameConfig.DataIndexStr : persist::SlotText(record));
    }
    caption = GetText(Persist.SavePoint.Caption);
    if (Persist.SavePoint.AfterDialogTag[0] != '\0') {
        afterTag = GetText(Persist.SavePoint.AfterDialogTag);
        std::memset(Persist.SavePoint.AfterDialogTag, 0, sizeof Persist.SavePoint.AfterDialogTag);
    }
    return true;
}

bool TVrScript::SetGameDataIndex(std::int32_t slot) {
    if (!IsSlot(slot)) return false;
    persist::StoreSlotRecords(Persist.GameDataIndex, Persist.DataIndexList, slot, Persist.SavePoint,
                              GameConfig.AppName);

    // The index and the slot's save file are replaced as one commit: an
    // interrupted or failed save leaves the old pair, never a new caption
    // over old flags.
    const tagGAMEDATAINDEX& record = Persist.GameDataIndex[slot];
    debuglog::WriteSjis("セーブデータインデックス：", GameConfig.DataIndex);
    if (!persist::StoreSave(GameConfig, Persist.GameDataIndex, slot, PositionOf(*this), Persist.SavePointFlags)) {
        debuglog::WriteSjis("セーブデータインデックス失敗！ ", persist::SaveIndexName(GameConfig));
        return false;
    }
    debuglog::WriteSjis("セーブデータインデックス：", GameConfig.DataIndex, " 完了！");
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName));
    if (record.FileName[0] != '\0') debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName), " 完了！");
    Persist.LoadEnabled = 1;
    return true;
}

void TVrScript::SaveGameData(std::int32_t slot) {
    if (!IsSlot(slot)) return;
    const tagGAMEDATAINDEX& record = Persist.GameDataIndex[slot];
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName));
    if (record.FileName[0] == '\0') return;
    auto staged = persist::StageSaveFile(GameConfig.AppName, record, PositionOf(*this), Persist.SavePointFlags);
    if (!staged || !staged->Commit()) {
        debuglog::WriteSjis("セーブゲームデータ失敗！ ", GetText(record.FileName));
        return;
    }
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName), " 完了！");
}

bool TVrScript::LoadGameData(std::int32_t slot) {
    if (!IsSlot(slot)) return false;
    return LoadSaveRecord(Persist.GameDataIndex[slot]);
}

std::string TVrScript::SaveBytesNow() const {
    return persist::SaveFileBytes(GameConfig.AppName, PositionOf(*this), Persist.SavePointFlags);
}

bool TVrScript::LoadSaveRecord(const tagGAMEDATAINDEX& given) {
    const tagGAMEDATAINDEX record = given;  // the caller's may change as the game resets
    debuglog::WriteSjis("ロードゲームデータ：", GetText(record.FileName));

    // Everything is read and checked before the running game changes: a
    // save file cut short, or one whose script is missing, loads nothing.
    persist::SavePosition position = PositionOf(*this);
    auto saved = std::make_unique<FlagState>();
    if (!persist::ReadSaveFile(GameConfig.AppName, record, position, saved->FlagTable)) return false;
    const std::string scriptFile(GetText(record.ScriptFile));
    // Save files travel between players, so the index is not trusted: its
    // script must lie inside the script folder.
    if (!StaysInsideFolder(scriptFile)) {
        debuglog::WriteSjis("スクリプトフォルダの外を指しています：", scriptFile);
        return false;
    }
    std::string scriptPath = GameConfig.ScriptPath;
    if (System.CheckPathNameTail(scriptPath.c_str())) scriptPath += '\\';
    TextLines probe;
    if (!BinIO.LoadScriptData(probe, scriptPath + scriptFile)) return false;

    SectionIndex = position.SectionIndex;
    PrevSectionIndex = position.PrevSectionIndex;
    CurrentLine = position.CurrentLine;
    SectionEndLine = position.SectionEndLine;
    std::memcpy(Flags.FlagTable, saved->FlagTable, sizeof Flags.FlagTable);
    if (!LoadScriptFile(scriptFile)) return false;
    InitScriptSystem(false);
    NextTag = GetText(record.ResumeTag);
    debuglog::WriteSjis("ロードゲームデータ：", scriptFile, " 完了！");
    return true;
}

void TVrScript::CheckEnableLoadData(const char* args) {
    Persist.LoadEnabled = 0;
    std::string flag;
    if (args) {
        const StringList tokens = CutArgs(args, 1);
        if (!tokens.empty()) flag = tokens[0];
    }
    const bool saved = LoadGameDataIndex() > 0;
    if (saved) Persist.LoadEnabled = 1;
    // "+=" acts as "+" with nothing to add: the flag gets 1 or 0.
    if (!flag.empty()) SetFlagVal((flag + " += " + (saved ? "1" : "0")).c_str());
}

}  // namespace vr
