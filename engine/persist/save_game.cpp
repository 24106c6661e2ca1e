// Storing a save into a slot, writing and loading save files.

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/persist/data_file.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/text_field.h"
#include "engine/script/TVrScript.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vr {

namespace {

bool IsSlot(std::int32_t slot) { return slot >= 0 && slot < kSlotCount; }

// The header, the four position fields and the save point's flags.
std::string SaveFileBytes(const TVrScript& s) {
    persist::ByteWriter out;
    out.Header(s.GameConfig.AppName);
    out.Int32(s.SectionIndex);
    out.Int32(s.PrevSectionIndex);
    out.Int32(s.CurrentLine);
    out.Int32(s.SectionEndLine);
    out.Flags(s.Persist.SavePointFlags);
    return out.Data();
}

// The save file of `record`, complete in a temporary file beside its target,
// waiting to be renamed into place. Nothing when it cannot be written.
std::unique_ptr<AtomicFile> StageSaveFile(const TVrScript& s, const tagGAMEDATAINDEX& record) {
    auto target = persist::DataFileForWrite(s.GameConfig.AppName, GetText(record.FileName));
    if (!target) return nullptr;
    auto file = std::make_unique<AtomicFile>(*target);
    if (!file->Create() || !file->Write(SaveFileBytes(s))) return nullptr;
    return file;
}

}  // namespace

bool TVrScript::SetGameDataIndex(std::int32_t slot) {
    if (!IsSlot(slot)) return false;
    const std::size_t count = std::min<std::size_t>(Persist.DataIndexList.size(), kSlotCount);
    for (std::size_t i = 0; i < count; ++i) {
        tagGAMEDATAINDEX& record = Persist.GameDataIndex[i];
        const std::string& text = Persist.DataIndexList[i];
        if (persist::IsEmptySlotText(text)) {
            record.Clear();  // deleted in the dialog, or saved with an empty-looking text
        } else if (static_cast<std::int32_t>(i) == slot) {
            persist::ReadSlotDate(text, record);
            record.Slot = slot;
            SetText(record.Caption, GetText(Persist.SavePoint.Caption));
            SetText(record.ResumeTag, GetText(Persist.SavePoint.ResumeTag));
            SetText(record.ScriptFile, GetText(Persist.SavePoint.ScriptFile));
            SetText(record.FileName, persist::SaveFileName(GameConfig.AppName, slot));
        }
    }

    // The save file is written in full before the index is, and put in place
    // only after the index: a failure of either leaves both files as they
    // were, so a slot never shows a new caption over old flags.
    const tagGAMEDATAINDEX& record = Persist.GameDataIndex[slot];
    std::unique_ptr<AtomicFile> staged;
    const bool hasFile = record.FileName[0] != '\0';
    if (hasFile) {
        staged = StageSaveFile(*this, record);
        if (!staged) {
            debuglog::WriteSjis("セーブゲームデータ失敗！ ", GetText(record.FileName));
            return false;
        }
    }
    if (!SaveGameDataIndex()) return false;
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName));
    if (hasFile) {
        if (!staged->Commit()) {
            debuglog::WriteSjis("セーブゲームデータ失敗！ ", GetText(record.FileName));
            return false;
        }
        debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName), " 完了！");
    }
    Persist.LoadEnabled = 1;
    return true;
}

void TVrScript::SaveGameData(std::int32_t slot) {
    if (!IsSlot(slot)) return;
    const tagGAMEDATAINDEX& record = Persist.GameDataIndex[slot];
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName));
    if (record.FileName[0] == '\0') return;
    auto staged = StageSaveFile(*this, record);
    if (!staged || !staged->Commit()) {
        debuglog::WriteSjis("セーブゲームデータ失敗！ ", GetText(record.FileName));
        return;
    }
    debuglog::WriteSjis("セーブゲームデータ：", GetText(record.FileName), " 完了！");
}

bool TVrScript::LoadGameData(std::int32_t slot) {
    if (!IsSlot(slot)) return false;
    const tagGAMEDATAINDEX record = Persist.GameDataIndex[slot];
    debuglog::WriteSjis("ロードゲームデータ：", GetText(record.FileName));
    // A name from the index is a plain name in the save folder, never a path.
    auto file = persist::FindDataFile(GameConfig.AppName, GetText(record.FileName));
    if (!file) return false;
    auto bytes = persist::ReadDataFile(*file, persist::kSaveFileSize);
    if (!bytes) return false;

    // Everything is read and checked before the running game changes: a
    // save file cut short, or one whose script is missing, loads nothing.
    persist::ByteReader in(*bytes);
    if (!in.Header(GameConfig.AppName)) return false;
    std::int32_t position[4] = {SectionIndex, PrevSectionIndex, CurrentLine, SectionEndLine};
    for (std::int32_t& field : position) in.Int32(field);
    auto saved = std::make_unique<FlagState>();
    in.Flags(saved->FlagTable);
    if (!in.Complete()) return false;
    const std::string scriptFile(GetText(record.ScriptFile));
    std::string scriptPath = GameConfig.ScriptPath;
    if (System.CheckPathNameTail(scriptPath.c_str())) scriptPath += '\\';
    StringList probe;
    if (!BinIO.LoadScriptData(probe, scriptPath + scriptFile)) return false;

    SectionIndex = position[0];
    PrevSectionIndex = position[1];
    CurrentLine = position[2];
    SectionEndLine = position[3];
    std::memcpy(Flags.FlagTable, saved->FlagTable, sizeof Flags.FlagTable);
    if (!LoadScriptFile(scriptFile)) return false;
    InitScriptSystem(false);
    NextTag = GetText(record.ResumeTag);
    debuglog::WriteSjis("ロードゲームデータ：", scriptFile, " 完了！");
    return true;
}

}  // namespace vr
