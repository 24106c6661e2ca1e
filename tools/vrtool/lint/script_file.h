#pragma once
// One script as the player loads it: its lines and the section index the
// interpreter builds from them, with the lookup by name that the tick uses
// (the first section of that name at or after a starting record).

#include "common/platform/text_lines.h"
#include "engine/script/core/section_names.h"
#include "engine/script/core/tagSCRIPTDATA.h"

#include <string>
#include <string_view>
#include <vector>

namespace vrtool::lint {

class ScriptFile {
public:
    // Indexes `lines` with the interpreter's own index builder.
    ScriptFile(std::string shown, vr::TextLines lines);

    const std::string& Shown() const { return shown_; }  // file name in messages
    // The lines as the player holds them; the index reads its headers here.
    const vr::TextLines& Lines() const { return lines_; }
    const std::vector<vr::tagSCRIPTDATA>& Sections() const { return sections_; }
    // The section's whole header text as the player keeps it.
    std::string_view Header(int section) const {
        return vr::SectionHeader(lines_, sections_[static_cast<std::size_t>(section)]);
    }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    // The section's name: the first token of its header ("" when none).
    // Worked out when asked: only messages and rare checks need it.
    std::string Name(int section) const;
    // 1-based line of the section's header.
    int HeaderLine(int section) const { return sections_[static_cast<std::size_t>(section)].StartLine; }

    // The first section at or after `from` whose name equals `name` without
    // regard to ASCII case, or -1.
    int Find(std::string_view name, int from) const;
    // The first section of that name anywhere, or -1.
    int FindAnywhere(std::string_view name) const { return Find(name, 0); }

private:
    std::string shown_;
    vr::TextLines lines_;
    std::vector<vr::tagSCRIPTDATA> sections_;
    vr::SectionNames byName_;  // the interpreter's lookup by name
};

}  // namespace vrtool::lint
