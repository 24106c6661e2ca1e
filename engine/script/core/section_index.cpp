// Loading a script and finding its sections.

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"

#include <algorithm>

namespace vr {

namespace {

// Cuts a line at a ";" that is not its first character and drops the blanks
// before it; a line that starts with ";" stays whole.
std::string_view WithoutTrailingComment(std::string_view line) {
    // For "**start ;x" the semicolon is at 8; the blank before it goes too, leaving "**start".
    std::size_t semicolon = sjis::Find(line, ';');
    if (semicolon == sjis::npos || semicolon == 0) return line;
    line = line.substr(0, semicolon);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

// How much of a header's text a section keeps: at most kMaxSectionHeader
// bytes, and nothing from a zero byte on (the name is read as a C string).
std::uint8_t KeptHeaderLength(std::string_view text) {
    text = text.substr(0, kMaxSectionHeader);
    // Without a zero byte find gives npos, so min falls back to the size, at most 64, which fits
    // the byte.
    return static_cast<std::uint8_t>(std::min(text.find('\0'), text.size()));
}

}  // namespace

// The index is emptied before the read, so a failed load leaves no sections; ReloadScript puts the
// old script aside first for that reason. SectionIndex and PrevSectionIndex are left to the
// caller.
bool ScriptCore::LoadScriptFile(const std::string& name) {
    debuglog::WriteSjis("ロードシナリオファイル：", name);
    std::string path = GameConfig.ScriptPath;
    if (System.CheckPathNameTail(path.c_str())) path += '\\';
    path += name;
    ScriptLines.clear();
    SectionTable.clear();
    SectionByName.Clear();
    SectionCount = 0;
    ScriptName = name;
    RunSectionIndex = -1;
    const bool found = BinIO.LoadScriptData(ScriptLines, path);
    ScriptFile = BinIO.LoadedFile;
    if (!found) return false;
    CheckTextEncoding(ScriptLines, ScriptFile);
    MakeIndexTable();
    debuglog::WriteSjis("ロードシナリオファイル：", path, " 完了！");
    return true;
}

void ScriptCore::SetIndexSize() {
    // An upper bound, as comment lines count too: MakeIndexTable adds at most one record per line
    // with "**", so the table never reallocates while it fills.
    auto headers = std::count_if(ScriptLines.begin(), ScriptLines.end(),
                                 [](std::string_view line) { return sjis::Contains(line, "**"); });
    SectionTable.clear();
    SectionTable.reserve(static_cast<std::size_t>(headers));
}

void ScriptCore::MakeIndexTable() {
    SectionTable.clear();
    SectionByName.Clear();
    SectionCount = 0;
    if (ScriptLines.empty()) return;
    SetIndexSize();

    tagSCRIPTDATA open{};
    bool isOpen = false;
    // A header without text still ends the section before it but gets no record, so the lines
    // below it belong to no section.
    auto close = [&](std::int32_t endLine) {
        if (!isOpen || open.HeaderLength == 0) return;
        open.EndLine = endLine;
        open.LineCount = endLine - open.StartLine;
        SectionTable.push_back(open);
    };

    const auto count = static_cast<std::int32_t>(ScriptLines.size());
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view line = WithoutTrailingComment(ScriptLines[static_cast<std::size_t>(i)]);
        if (!sjis::Contains(line, "**") || sjis::Contains(line, ";")) continue;
        close(i);
        open = tagSCRIPTDATA{};
        open.HeaderLength = KeptHeaderLength(line.size() > 2 ? line.substr(2) : std::string_view());
        open.StartLine = i + 1;
        isOpen = true;
    }
    close(count);
    SectionCount = static_cast<std::int32_t>(SectionTable.size());
    SectionByName.Build(SectionTable, ScriptLines);
}

// The pointer goes into SectionTable and dies when the table is rebuilt.
tagSCRIPTDATA* ScriptCore::SeekOffset(std::int32_t n) {
    if (n < 0 || n >= SectionCount) return nullptr;
    return &SectionTable[static_cast<std::size_t>(n)];
}

std::int32_t ScriptCore::GetScriptOffset(const char* name, tagSCRIPTDATA& record) {
    // The search starts at the current section and does not wrap round. On failure both indexes
    // and `record` stay unchanged.
    const std::int32_t i = SectionByName.Find(SectionTable, ScriptLines, name, SectionIndex);
    if (i < 0 || i >= SectionCount) {
        debuglog::WriteSjis("エラータグ名！！ ", name);
        return -1;
    }
    record = *SeekOffset(i);
    PrevSectionIndex = SectionIndex;
    SectionIndex = i;
    return record.StartLine;
}

// The view reads from ScriptLines, so copy it before anything can load another script.
std::string_view ScriptCore::SectionHeader(const tagSCRIPTDATA& record) const {
    return vr::SectionHeader(ScriptLines, record);
}

bool ScriptCore::HasSection(std::string_view name) const {
    return SectionByName.Find(SectionTable, ScriptLines, name, 0) >= 0;
}

std::int32_t ScriptCore::GetNextTag(const char* current, std::string& next) {
    // PrevSectionIndex is where GetScriptOffset began its search, so the same search finds the
    // running section again, even among sections sharing its name.
    const std::int32_t i = SectionByName.Find(SectionTable, ScriptLines, current, PrevSectionIndex);
    if (i < 0 || i + 1 >= SectionCount) return -1;
    next = SectionHeader(*SeekOffset(i + 1));
    // The next GetScriptOffset then starts at record i + 1, past earlier namesakes. A repeated
    // call searches from i and gives the same result.
    PrevSectionIndex = SectionIndex;
    SectionIndex = i + 1;
    return SeekOffset(i)->StartLine;
}

}  // namespace vr
