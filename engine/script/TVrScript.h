#pragma once
// The interpreter. One class, whose members live in the folder of the
// subsystem they belong to; this header declares it once.

#include "common/system/TVrSystem.h"
#include "engine/persist/persist_state.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/script/TVrBinIO.h"
#include "common/platform/string_list.h"
#include "engine/script/tagSCRIPTDATA.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

class TVrScript {
public:
    TVrScript() = default;
    TVrScript(const TVrScript&) = delete;
    TVrScript& operator=(const TVrScript&) = delete;

    // --- script file and section index (section_index.cpp) ---

    // Loads `name` (relative to the script folder, with or without
    // extension) and indexes its sections. False with an empty script when
    // no file was found.
    bool LoadScriptFile(const std::string& name);
    // Reserves room for every line that contains "**".
    void SetIndexSize();
    // Builds the section index from ScriptLines.
    void MakeIndexTable();
    // Record `n` of the index, or nullptr when there is none.
    tagSCRIPTDATA* SeekOffset(std::int32_t n);
    // StartLine of the first section named `name` at or after SectionIndex
    // (copied into `record`), or -1.
    std::int32_t GetScriptOffset(const char* name, tagSCRIPTDATA& record);
    // Finds `current` from PrevSectionIndex on; puts the following section's
    // whole header text into `next`. -1 when not found or last.
    std::int32_t GetNextTag(const char* current, std::string& next);

    // --- configuration, system data, save index and save files (engine/persist) ---

    // Reads SYSCFG (.GCS, .BIN or .TXT) from the game folder, if there is one.
    void LoadGameConfig();
    // Sets configuration field `key` (0..13) to `value`, cut to the field;
    // 2 prefixes "\\Software"; 14 hands the value to TextAttributeHook.
    void SetGameConfig(int key, const char* value);
    // "syssv" and "sysld": the whole flag table to and from SYSDAT.DAT.
    void SaveSystemData();
    void LoadSystemData();
    // -1 when the save index is missing or foreign, else the used slots.
    std::int32_t LoadGameDataIndex();
    bool SaveGameDataIndex();
    // "svpoint": resume position, caption and a copy of the flags.
    void SetSavePointData(const char* args);
    // Fills DataIndexList for the dialog; `caption` gets the save point's
    // caption, `afterTag` the pending after-dialog tag (then cleared).
    bool GetGameDataIndex(std::string& caption, std::string& afterTag);
    // Stores a save into `slot` from the dialog's texts in DataIndexList.
    bool SetGameDataIndex(std::int32_t slot);
    void SaveGameData(std::int32_t slot);
    bool LoadGameData(std::int32_t slot);
    // "checkld": sets LoadEnabled and, given a flag, 1 or 0 in it.
    void CheckEnableLoadData(const char* args);

    TVrSystem System;
    TVrBinIO BinIO;

    // The configuration read from SYSCFG; GameConfig.ScriptPath is the folder
    // scripts are loaded from (game-data path, no trailing "\\").
    tagGAMECONFIG GameConfig;
    PersistState Persist;

    StringList ScriptLines;
    std::vector<tagSCRIPTDATA> SectionTable;
    std::int32_t SectionCount = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t PrevSectionIndex = 0;
};

}  // namespace vr
