/*
 * Finds script sections by name through a sorted array of name hashes. Build takes the name out of
 * each header, hashes its case fold and stores the hash with the record's position. Find hashes
 * the wanted name the same way, jumps to its run by binary search and compares the real names
 * there. The headers stay in the script's lines, so the index must be rebuilt whenever the lines
 * or records change.
 */
#include "engine/script/core/section_names.h"

#include "common/platform/case_fold.h"
#include "common/system/TVrSystem.h"

#include <algorithm>

namespace vr {

namespace {

// FNV-1a over the name's fold (a buffer reused from name to name: an index
// is built over every section of a script).
std::uint64_t NameHash(std::string_view name) {
    thread_local std::string folded;
    // Names that EqualsNoCase takes as equal must fold to the same bytes, or Find would look under
    // the wrong hash.
    sjis::FoldCaseInto(name, folded);
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : folded) {
        // Without the cast a signed char from 0x80 up would flip the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string_view SectionNames::NameOf(std::string_view header) {
    const std::size_t start = header.find_first_not_of(kArgDelims);
    if (start == std::string_view::npos || header[start] == ';') return {};
    const std::size_t end = std::min(header.find_first_of(kArgDelims, start), header.size());
    return header.substr(start, end - start);
}

void SectionNames::Build(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines) {
    entries_.clear();
    entries_.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string_view name = NameOf(SectionHeader(lines, sections[i]));
        // Nameless sections get no entry, yet Record remains the position in `sections`.
        if (!name.empty()) entries_.push_back({NameHash(name), static_cast<std::int32_t>(i)});
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.Hash != b.Hash ? a.Hash < b.Hash : a.Record < b.Record; });
}

std::int32_t SectionNames::Find(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines,
                                std::string_view name, std::int32_t from) const {
    if (name.empty()) return -1;
    const Entry first{NameHash(name), std::max<std::int32_t>(from, 0)};
    // With one name at records 2, 5 and 9, a search from 3 starts at 5 and a search from 10 finds
    // nothing.
    for (auto at = std::lower_bound(
             entries_.begin(), entries_.end(), first,
             [](const Entry&a, const Entry&b) { return a.Hash != b.Hash ? a.Hash < b.Hash : a.Record < b.Record; });
         at != entries_.end() && at->Hash == first.Hash; ++at) {
        const auto record = static_cast<std::size_t>(at->Record);
        if (record < sections.size() && sjis::EqualsNoCase(NameOf(SectionHeader(lines, sections[record])), name)) {
            return at->Record;
        }
    }
    return -1;
}

}  // namespace vr
