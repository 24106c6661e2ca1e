#include "tools/vrtool/lint/script_file.h"

#include "common/system/TVrSystem.h"
#include "tools/vrtool/lint/words.h"
#include "engine/script/core/script_core.h"

#include <algorithm>
#include <memory>

namespace vrtool::lint {

ScriptFile::ScriptFile(std::string shown, vr::StringList lines) : shown_(std::move(shown)) {
    // The interpreter's index builder, so that headers are read as in play.
    auto core = std::make_unique<vr::ScriptCore>();
    core->ScriptLines = std::move(lines);
    core->MakeIndexTable();
    lines_ = std::move(core->ScriptLines);
    sections_ = std::move(core->SectionTable);

    names_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const vr::StringList tokens = Words(sections_[i].TagName);
        names_.push_back(tokens.empty() ? std::string() : tokens[0]);
        if (!names_.back().empty()) byName_[AsciiLower(names_.back())].push_back(static_cast<int>(i));
    }
}

int ScriptFile::Find(std::string_view name, int from) const {
    // The tick copies the name into a section-name buffer first.
    constexpr std::size_t kNameBytes = sizeof(vr::tagSCRIPTDATA::TagName) - 1;
    const auto found = byName_.find(AsciiLower(name.substr(0, kNameBytes)));
    if (found == byName_.end()) return -1;
    const auto& list = found->second;
    const auto at = std::lower_bound(list.begin(), list.end(), std::max(from, 0));
    return at == list.end() ? -1 : *at;
}

}  // namespace vrtool::lint
