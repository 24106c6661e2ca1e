/*
 * Indexes script sections by a case-folded hash of their names, so a lookup costs a binary search
 * instead of a scan. Build takes each name from its header through NameOf and sorts the hashes;
 * Find uses the same name rule and hash, then compares the real text. The index stores record
 * numbers, not names, so Find must get the sections and lines that Build saw.
 */
#include "engine/script/core/section_names.h"

#include "common/system/TVrSystem.h"

#include <algorithm>

namespace vr {

namespace {

// NameHash and SameName both fold through this function. If they folded differently, equal names
// could get different hashes and Find would miss them.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// FNV-1a over the name with ASCII letters folded to lower case.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        // The unsigned cast keeps a byte above 0x7F from being sign-extended into the upper bits
        // of the hash.
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string_view SectionNames::NameOf(std::string_view header) {
    const std::size_t start = header.find_first_not_of(kArgDelims);
    if (start == std::string_view::npos || header[start] == ';') return {};
    // A name that runs to the end of the header has no closing delimiter; npos then becomes the
    // header's size.
    const std::size_t end = std::min(header.find_first_of(kArgDelims, start), header.size());
    return header.substr(start, end - start);
}

void SectionNames::Build(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines) {
    entries_.clear();
    entries_.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string_view name = NameOf(SectionHeader(lines, sections[i]));
        // Nameless sections get no entry, but the others keep their position in `sections` as
        // Record.
        if (!name.empty()) entries_.push_back({NameHash(name), static_cast<std::int32_t>(i)});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.Hash != b.Hash ? a.Hash < b.Hash : a.Record < b.Record;
    });
}

std::int32_t SectionNames::Find(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines,
                                std::string_view name, std::int32_t from) const {
    if (name.empty()) return -1;
    const Entry first{NameHash(name), std::max<std::int32_t>(from, 0)};
    // Starts at the first entry with this hash and a record not below `from`. With records 3 and 8
    // under one name, from = 4 lands on 8.
    for (auto at = std::lower_bound(entries_.begin(), entries_.end(), first,
                                    [](const Entry& a, const Entry& b) {
                                        return a.Hash != b.Hash ? a.Hash < b.Hash : a.Record < b.Record;
                                    });
         at != entries_.end() && at->Hash == first.Hash; ++at) {
        const auto record = static_cast<std::size_t>(at->Record);
        // Another name with the same hash is passed over, and the walk goes on in record order.
        if (record < sections.size() && SameName(NameOf(SectionHeader(lines, sections[record])), name)) return at->Record;
    }
    return -1;
}

}  // namespace vr
