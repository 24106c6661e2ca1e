// The save index: ten slot records behind the common header.

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/persist/data_file.h"
#include "engine/persist/save_folder.h"
#include "engine/script/TVrScript.h"

#include <algorithm>

namespace vr {

namespace {

std::string IndexName(const tagGAMECONFIG& config) {
    return config.DataIndex.empty() ? std::string("VRDIDX") : config.DataIndex;
}

}  // namespace

std::int32_t TVrScript::LoadGameDataIndex() {
    debuglog::WriteSjis("ロードデータインデックス：", GameConfig.DataIndex);
    const std::string name = IndexName(GameConfig);
    if (!persist::IsPlainFileName(name)) {
        debuglog::WriteSjis("データインデックスのファイル名が不正です：", name);
        return -1;
    }
    auto file = persist::FindDataFile(GameConfig.AppName, name);
    if (!file) return -1;
    auto bytes = persist::ReadDataFile(*file, persist::kIndexSize);
    if (!bytes) return -1;
    persist::ByteReader in(*bytes);
    if (!in.Header(GameConfig.AppName)) return -1;
    // A short file replaces the records it holds; the others stay.
    for (tagGAMEDATAINDEX& record : Persist.GameDataIndex) in.Record(record);
    const auto used = std::count_if(std::begin(Persist.GameDataIndex), std::end(Persist.GameDataIndex),
                                    [](const tagGAMEDATAINDEX& r) { return r.Slot != -1; });
    debuglog::WriteSjis("ロードデータインデックス：", GameConfig.DataIndex, " 完了！");
    return static_cast<std::int32_t>(used);
}

bool TVrScript::SaveGameDataIndex() {
    debuglog::WriteSjis("セーブデータインデックス：", GameConfig.DataIndex);
    persist::ByteWriter out;
    out.Header(GameConfig.AppName);
    for (const tagGAMEDATAINDEX& record : Persist.GameDataIndex) out.Record(record);
    const std::string name = IndexName(GameConfig);
    auto file = persist::DataFileForWrite(GameConfig.AppName, name);
    if (!file || !WriteFileAtomically(*file, out.Data())) {
        debuglog::WriteSjis("セーブデータインデックス失敗！ ", name);
        return false;
    }
    debuglog::WriteSjis("セーブデータインデックス：", GameConfig.DataIndex, " 完了！");
    return true;
}

}  // namespace vr
