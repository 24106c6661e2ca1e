#include "engine/persist/system_data.h"

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/persist/save_folder.h"

namespace vr::persist {

namespace {

// SYSDAT.DAT: the common header, then the flag table. Reading, false when the
// file is not this game's.
template <class IO, Layout<FlagTable> Flags>
bool SyncSystemData(IO& io, std::string_view appName, Flags& flags) {
    if (!SyncHeader(io, appName)) return false;
    Sync(io, flags);
    return true;
}

}  // namespace

bool WriteSystemData(std::string_view appName, const FlagTable& flags) {
    debuglog::Write("セーブシステムデータ");
    ByteWriter out;
    SyncSystemData(out, appName, flags);
    auto file = DataFileForWrite(appName, kSystemDataName);
    // The log says what happened; the previous file stays whole.
    if (!file || !WriteFileAtomically(*file, out.Data())) {
        debuglog::Write("セーブシステムデータ失敗！ " + (file ? file->string() : std::string(kSystemDataName)));
        return false;
    }
    debuglog::Write("セーブシステムデータ完了！");
    return true;
}

bool ReadSystemData(std::string_view appName, FlagTable& flags) {
    debuglog::Write("ロードシステムデータ");
    auto file = FindDataFile(appName, kSystemDataName);
    if (!file) return false;
    auto bytes = ReadDataFile(*file, kSystemDataSize);
    if (!bytes) return false;
    ByteReader in(*bytes);
    if (!SyncSystemData(in, appName, flags)) return false;  // a short file replaces the flags it holds
    debuglog::Write("ロードシステムデータ完了！");
    return true;
}

}  // namespace vr::persist
