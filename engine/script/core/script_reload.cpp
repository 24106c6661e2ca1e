// Reading the loaded script again while the game plays: the author's live
// reload. Flags, requests already served and everything on screen stay; the
// script's text and index change, and the section run last starts over.

#include "engine/script/core/script_core.h"

#include <utility>

namespace vr {

namespace {

// The script as loaded, put aside while the new text is read, so that it can
// come back whole when the new text will not do.
struct LoadedScript {
    TextLines Lines;
    std::filesystem::path File;
    std::string Name;
    std::vector<tagSCRIPTDATA> Table;
    SectionNames ByName;
    std::int32_t Count = 0;
    std::int32_t Index = 0;
    std::int32_t PrevIndex = 0;
    std::int32_t RunIndex = -1;
};

// Trades the script the core holds for `s`: the loaded one is put aside, or
// the one put aside comes back.
void SwapScript(ScriptCore& core, LoadedScript& s) {
    using std::swap;
    swap(core.ScriptLines, s.Lines);
    swap(core.ScriptFile, s.File);
    swap(core.ScriptName, s.Name);
    swap(core.SectionTable, s.Table);
    swap(core.SectionByName, s.ByName);
    swap(core.SectionCount, s.Count);
    swap(core.SectionIndex, s.Index);
    swap(core.PrevSectionIndex, s.PrevIndex);
    swap(core.RunSectionIndex, s.RunIndex);
}

// Which of the sections named `name` record `record` is: 0 for the first.
// Speakers' sections share names, so the name alone does not say which.
std::int32_t OrdinalOf(const ScriptCore& core, std::string_view name, std::int32_t record) {
    std::int32_t ordinal = 0;
    for (std::int32_t i = core.SectionByName.Find(core.SectionTable, core.ScriptLines, name, 0); i >= 0 && i < record;
         i = core.SectionByName.Find(core.SectionTable, core.ScriptLines, name, i + 1)) {
        ++ordinal;
    }
    return ordinal;
}

// The record of the `ordinal`th section named `name`, or -1.
std::int32_t NthNamed(const ScriptCore& core, std::string_view name, std::int32_t ordinal) {
    std::int32_t i = core.SectionByName.Find(core.SectionTable, core.ScriptLines, name, 0);
    for (; i >= 0 && ordinal > 0; --ordinal)
        i = core.SectionByName.Find(core.SectionTable, core.ScriptLines, name, i + 1);
    return i;
}

}  // namespace

ScriptReload ScriptCore::ReloadScript() {
    ScriptReload result;
    if (ScriptName.empty()) return result;
    // The section run last, as its place among those of its name.
    const bool rerun = RunSectionIndex >= 0 && RunSectionIndex < SectionCount;
    std::int32_t ordinal = 0;
    if (rerun) {
        const tagSCRIPTDATA& record = SectionTable[static_cast<std::size_t>(RunSectionIndex)];
        result.Section = std::string(SectionNames::NameOf(SectionHeader(record)));
        ordinal = OrdinalOf(*this, result.Section, RunSectionIndex);
    } else {
        result.Section = NextTag;
    }

    LoadedScript old;
    SwapScript(*this, old);
    if (!LoadScriptFile(old.Name)) {
        SwapScript(*this, old);
        return result;
    }
    const std::int32_t found = rerun ? NthNamed(*this, result.Section, ordinal)
                                     : (result.Section.empty() || HasSection(result.Section) ? 0 : -1);
    if (found < 0) {
        SwapScript(*this, old);
        result.SectionMissing = true;
        return result;
    }
    result.Loaded = true;
    if (!rerun) return result;
    // Waits, choices, conditions and click points of the old run end; the
    // section's own lines set them up again.
    InitScriptSystem(false);
    Waits = WaitState{};
    SectionIndex = found;
    PrevSectionIndex = found;
    NextTag = result.Section;
    result.Rerun = true;
    return result;
}

}  // namespace vr
