// The save point ("svpoint"), the slot texts of the save/load dialog and the
// loadability check ("checkld").

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/text_field.h"
#include "engine/script/TVrScript.h"

#include <cstring>

namespace vr {

void TVrScript::SetSavePointData(const char* args) {
    System.DivideArgs(kArgDelims, args ? args : "", Args, 3);
    tagGAMEDATAINDEX& point = Persist.SavePoint;
    const std::string file = Args.size() > 0 ? Args[0] : std::string();
    const std::string tag = Args.size() > 1 ? Args[1] : std::string();
    // A missing token leaves its field as it was; longer texts are cut.
    if (Args.size() > 0) SetText(point.ScriptFile, Args[0]);
    if (Args.size() > 1) SetText(point.ResumeTag, Args[1]);
    if (Args.size() > 2) SetText(point.Caption, Args[2]);
    static_assert(sizeof Persist.SavePointFlags == sizeof Flags.FlagTable);
    std::memcpy(Persist.SavePointFlags, Flags.FlagTable, sizeof Persist.SavePointFlags);
    debuglog::WriteSjis("セット・セーブポイント：(", file + ")(" + tag, ")");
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

void TVrScript::CheckEnableLoadData(const char* args) {
    Persist.LoadEnabled = 0;
    std::string flag;
    if (args) {
        System.DivideArgs(kArgDelims, args, Args, 1);
        if (!Args.empty()) flag = Args[0];
    }
    const bool saved = LoadGameDataIndex() > 0;
    if (saved) Persist.LoadEnabled = 1;
    // "+=" acts as "+" with nothing to add: the flag gets 1 or 0.
    if (!flag.empty()) SetFlagVal((flag + " += " + (saved ? "1" : "0")).c_str());
}

}  // namespace vr
