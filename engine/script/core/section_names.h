#pragma once
// The sections of a script by name, for the lookups the tick makes on every
// jump and every ">>": a section's name is the first token of its header,
// compared without regard to letter case (sjis::EqualsNoCase: a trail byte
// is compared exactly), and a lookup wants the first section of that name at
// or after a record.
// A scan over the records took milliseconds in a script of 100 000 sections.

#include "engine/script/core/tagSCRIPTDATA.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vr {

class SectionNames {
public:
    // Indexes `sections`, whose headers are read from `lines`.
    void Build(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines);
    void Clear() { entries_.clear(); }

    // The first record of `sections` (those the index was built from, with
    // their lines) at or after `from` named `name`, or -1.
    std::int32_t Find(const std::vector<tagSCRIPTDATA>& sections, const TextLines& lines, std::string_view name,
                      std::int32_t from) const;

    // The name a header gives its section ("" when it has none: blank, or a
    // comment), as the lookups match it.
    static std::string_view NameOf(std::string_view header);

private:
    // A hash of each record's name (case folded), sorted by hash and
    // then record: one flat array, no allocation per section. Names that
    // share a hash are told apart by comparing them.
    struct Entry {
        std::uint64_t Hash;
        std::int32_t Record;
    };
    std::vector<Entry> entries_;
};

}  // namespace vr
