// The player's data files from untrusted save folders (saves are shared
// between players): the input is put in place as the save index, a save
// file, SYSDAT.DAT and the journal of an interrupted save, and each reader
// reads it.

#include "engine/persist/data_file.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_file.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/save_index.h"
#include "engine/persist/system_data.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kAppName = "Fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        fuzzing::ScratchFolder();
        return vr::persist::SaveFolder(kAppName);
    }();
    std::filesystem::remove_all(folder);
    for (const char* name : {"VRDIDX", "Fuzz3", "SYSDAT.DAT", "VRDIDX.journal"}) {
        fuzzing::WriteInput(folder / name, data, size);
    }
    vr::tagGAMECONFIG config;
    config.AppName = kAppName;
    struct Tables {
        vr::persist::SlotRecords records;
        vr::persist::FlagTable flags = {};
    };
    auto tables = std::make_unique<Tables>();
    // Reading the index first completes the journal's commit, if any.
    vr::persist::ReadSaveIndex(config, tables->records);
    vr::persist::TidySaveFolder(config);
    vr::persist::SavePosition position;
    for (const vr::tagGAMEDATAINDEX& record : tables->records) {
        vr::persist::ReadSaveFile(kAppName, record, position, tables->flags);
    }
    vr::tagGAMEDATAINDEX slot3;
    slot3.Slot = 3;
    std::snprintf(slot3.FileName, sizeof slot3.FileName, "Fuzz3");
    vr::persist::ReadSaveFile(kAppName, slot3, position, tables->flags);
    vr::persist::ReadSystemData(kAppName, tables->flags);
    return 0;
}
