#include "tools/vrtool/lint/script_file.h"

#include "common/system/TVrSystem.h"
#include "tools/vrtool/lint/words.h"
#include "engine/script/core/script_core.h"

#include <memory>

namespace vrtool::lint {

ScriptFile::ScriptFile(std::string shown, vr::TextLines lines) : shown_(std::move(shown)) {
    // The interpreter's index builder, so that headers are read as in play.
    auto core = std::make_unique<vr::ScriptCore>();
    core->ScriptLines = std::move(lines);
    core->MakeIndexTable();
    lines_ = std::move(core->ScriptLines);
    sections_ = std::move(core->SectionTable);
    byName_ = std::move(core->SectionByName);
}

std::string ScriptFile::Name(int section) const {
    const vr::StringList tokens = Words(std::string(Header(section)));
    return tokens.empty() ? std::string() : tokens[0];
}

int ScriptFile::Find(std::string_view name, int from) const {
    // The tick copies the name into a section-name buffer first.
    return byName_.Find(sections_, lines_, name.substr(0, vr::kMaxSectionHeader), from);
}

}  // namespace vrtool::lint
