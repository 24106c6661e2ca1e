/*
 * Indexes the finished entries of a PO file by their msgid converted to Shift_JIS, so that a
 * script's raw bytes find their UTF-8 translation without any conversion at lookup.
 */
#include "engine/translation/catalog.h"

#include "common/platform/sjis.h"

namespace vr::tr {

Catalog::Catalog(const PoFile& file) : language_(file.Language) {
    bySjis_.reserve(file.Entries.size());
    for (const PoEntry& entry : file.Entries) {
        if (entry.Fuzzy || entry.Obsolete || entry.Plural || !entry.Context.empty() || entry.Text.empty()) continue;
        std::string key = sjis::FromUtf8(entry.Id);
        // Characters Shift_JIS has no code for come back as "?".
        if (!sjis::ConvertsUnchanged(key) && sjis::ToUtf8(key) != entry.Id) continue;
        // If two entries give the same Shift_JIS key, the later one in the file wins.
        bySjis_.insert_or_assign(std::move(key), entry.Text);
    }
}

std::optional<Catalog> Catalog::Load(const std::filesystem::path& path, std::vector<PoProblem>& problems) {
    std::optional<PoFile> file = ReadPoFile(path, problems);
    if (!file) return std::nullopt;
    return Catalog(*file);
}

}  // namespace vr::tr
