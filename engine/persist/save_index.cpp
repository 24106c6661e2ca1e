/*
 * Converts the slot records to and from the bytes of the index file, and chooses that file's name.
 * One template serves both directions, so writer and reader share a single field order. Reading
 * and writing both take the name from SaveIndexName, and reading settles a pending commit before
 * it looks for the file.
 */
#include "engine/persist/save_index.h"

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/persist/data_file.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/read_marks.h"
#include "engine/persist/slot_text.h"
#include "engine/persist/system_data.h"

#include <algorithm>
#include <vector>

namespace vr::persist {

namespace {

constexpr const char* kDefaultIndexName = "VRDIDX";
constexpr const char* kJournalSuffix = ".journal";

// The index: the common header, then the ten slot records. Reading, false
// when the file is not this game's.
template <class IO, Layout<SlotRecords> Records>
bool SyncSaveIndex(IO& io, std::string_view appName, Records& records) {
    // Checked before the loop, so a foreign file leaves the records untouched.
    if (!SyncHeader(io, appName)) return false;
    for (auto& record : records) Sync(io, record);
    return true;
}

}  // namespace

namespace {

// Equal with ASCII letters folded, as the save folder's names are matched.
bool SameFileName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from `a` alone and would
    // run past a shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::string SaveIndexClash(const tagGAMECONFIG& config) {
    const std::string& wanted = config.DataIndex;
    if (wanted.empty()) return {};
    std::vector<std::string> others{kSystemDataName, kReadMarksFile};
    // For the AppName "Orvendal" this adds Orvend0 to Orvend9, so a DataIndex of "orvend3" clashes
    // and "Orvend3" is returned.
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) others.push_back(SaveFileName(config.AppName, slot));
    for (const std::string& other : others) {
        if (SameFileName(wanted, other)) return other;
    }
    return {};
}

std::string SaveIndexName(const tagGAMECONFIG& config) {
    if (config.DataIndex.empty() || !SaveIndexClash(config).empty()) return kDefaultIndexName;
    return config.DataIndex;
}

// Built on the name in use, not on the configured one: with an empty or clashing DataIndex it is
// "VRDIDX.journal".
std::string SaveJournalName(const tagGAMECONFIG& config) { return SaveIndexName(config) + kJournalSuffix; }

std::string SaveIndexBytes(const tagGAMECONFIG& config, const SlotRecords& records) {
    ByteWriter out;
    SyncSaveIndex(out, config.AppName, records);
    return out.Data();
}

bool SaveIndexFromBytes(const tagGAMECONFIG& config, std::string_view bytes, SlotRecords& records) {
    ByteReader in(bytes);
    // Completeness is known only after the records are filled, so on false a short input has
    // already replaced some of them.
    return SyncSaveIndex(in, config.AppName, records) && in.Complete();
}

std::int32_t ReadSaveIndex(const tagGAMECONFIG& config, SlotRecords& records) {
    debuglog::WriteSjis("ロードデータインデックス：", config.DataIndex);
    const std::string name = SaveIndexName(config);
    if (!IsPlainFileName(name)) {
        debuglog::WriteSjis("データインデックスのファイル名が不正です：", name);
        return -1;
    }
    // Must come before the lookup, since completing the commit can still change the index that is
    // read below.
    FinishPendingCommit(config.AppName, SaveJournalName(config));
    auto file = FindDataFile(config.AppName, name);
    if (!file) return -1;
    auto bytes = ReadDataFile(*file, kIndexSize);
    if (!bytes) return -1;
    ByteReader in(*bytes);
    // A short file replaces the records it holds; the others stay.
    if (!SyncSaveIndex(in, config.AppName, records)) return -1;
    // Counts over the whole array, including records a short file left alone. Slots 0 and 4 used
    // give 2; 0 means an index was read but has no used slot, unlike -1.
    const auto used =
        std::count_if(std::begin(records), std::end(records), [](const tagGAMEDATAINDEX& r) { return r.Slot != -1; });
    debuglog::WriteSjis("ロードデータインデックス：", config.DataIndex, " 完了！");
    return static_cast<std::int32_t>(used);
}

bool WriteSaveIndex(const tagGAMECONFIG& config, const SlotRecords& records) {
    debuglog::WriteSjis("セーブデータインデックス：", config.DataIndex);
    const std::string name = SaveIndexName(config);
    // No separate name check here: DataFileForWrite returns nothing for a name that is not plain,
    // which ends in the failure branch.
    auto file = DataFileForWrite(config.AppName, name);
    if (!file || !WriteFileAtomically(*file, SaveIndexBytes(config, records))) {
        debuglog::WriteSjis("セーブデータインデックス失敗！ ", name);
        return false;
    }
    debuglog::WriteSjis("セーブデータインデックス：", config.DataIndex, " 完了！");
    return true;
}

}  // namespace vr::persist
