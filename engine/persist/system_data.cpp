// SYSDAT.DAT: the whole flag table, kept across games ("syssv", "sysld").

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/persist/data_file.h"
#include "engine/persist/save_folder.h"
#include "engine/script/TVrScript.h"

namespace vr {

namespace {

constexpr const char* kSystemDataName = "SYSDAT.DAT";

}  // namespace

void TVrScript::SaveSystemData(const char*) {
    debuglog::Write("セーブシステムデータ");
    persist::ByteWriter out;
    out.Header(GameConfig.AppName);
    out.Flags(Flags.FlagTable);
    auto file = persist::DataFileForWrite(GameConfig.AppName, kSystemDataName);
    // The script learns nothing of a failure; the log says what happened,
    // and the previous file stays whole.
    if (!file || !WriteFileAtomically(*file, out.Data())) {
        debuglog::Write("セーブシステムデータ失敗！ " + (file ? file->string() : std::string(kSystemDataName)));
        return;
    }
    debuglog::Write("セーブシステムデータ完了！");
}

void TVrScript::LoadSystemData(const char*) {
    debuglog::Write("ロードシステムデータ");
    auto file = persist::FindDataFile(GameConfig.AppName, kSystemDataName);
    if (!file) return;
    auto bytes = persist::ReadDataFile(*file, persist::kSystemDataSize);
    if (!bytes) return;
    persist::ByteReader in(*bytes);
    if (!in.Header(GameConfig.AppName)) return;
    in.Flags(Flags.FlagTable);  // a short file replaces the flags it holds
    debuglog::Write("ロードシステムデータ完了！");
}

}  // namespace vr
