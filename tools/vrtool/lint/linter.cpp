/*
 * Lints a game by following its routes: scripts are loaded when something names them, walked
 * section by section, and the references found lead to further scripts. Loaded scripts are queued
 * in order_, and WalkAll works through that queue while it grows. Resolved references are stored
 * as edges between sections, over which Reach later marks what the start-up section leads to. Run
 * ties this together, and its order matters: reachability can be judged only when the walking is
 * done. Scripts that no route names are read last, and only when the caller asked for no
 * particular ones.
 */
#include "tools/vrtool/lint/linter.h"

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/images/image_types.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/script_core.h"
#include "tools/vrtool/lint/encoding_checks.h"
#include "tools/vrtool/lint/words.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace vrtool::lint {

namespace {

constexpr std::size_t kHeaderBytes = vr::kMaxSectionHeader;

// 1-based line of the SYSCFG line that sets `key`, or 0.
int ConfigLine(const vr::StringList& lines, const char* key) {
    // Needs a key and a value on the line, and compares the key in any letter case. A key that is
    // not set gives 0, which a finding shows as the file without a line.
    vr::StringList tokens;
    int found = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        vr::TVrSystem().DivideArgs(vr::kConfigDelims, lines[i].c_str(), tokens, 2);
        if (tokens.size() >= 2 && strcasecmp(tokens[0].c_str(), key) == 0) found = static_cast<int>(i) + 1;
    }
    return found;  // the last line of a key wins
}

}  // namespace

Linter::Linter(const GameFolder& game, Report& report) : game_(game), report_(report), walker_(game, report) {}

void Linter::AddScript(const std::string& name, vr::TextLines lines) {
    // Puts a script in place from memory. Under its folded name it is found by Load before the
    // script folder is asked. byPath_ owns the entry, while byName_ and order_ hold plain pointers
    // to it; the "memory:" key keeps it apart from entries filed under a path.
    auto entry = std::make_unique<Entry>(ScriptFile(vr::sjis::ToUtf8(name), std::move(lines)));
    byName_[vr::sjis::FoldCase(name)] = entry.get();
    order_.push_back(entry.get());
    byPath_["memory:" + name] = std::move(entry);
}

// Returns null when the script folder has no such script, so callers have to test the result. The
// null is remembered as well, and a missing script named many times is looked up once. The same
// script named with and without its extension takes two places in byName_, but both lead to the
// one entry that LoadFile keeps by path.
Linter::Entry* Linter::Load(const std::string& name) {
    const std::string key = vr::sjis::FoldCase(name);
    if (auto known = byName_.find(key); known != byName_.end()) return known->second;
    Entry* entry = nullptr;
    if (auto found = game_.FindScript(name)) entry = LoadFile(*found);
    byName_[key] = entry;
    return entry;
}

Linter::Entry* Linter::LoadFile(const FoundFile& found) {
    auto& slot = byPath_[found.Path.lexically_normal().string()];
    if (!slot) {
        vr::TextLines lines;
        // source_, when set, is asked first and may supply the lines itself; with nullopt the file
        // is read from disk.
        if (auto held = source_ ? source_(found.Path) : std::nullopt) {
            lines = std::move(*held);
        } else {
            vr::TVrBinIO().LoadTargetFile(found.Type, found.Path, lines);
        }
        slot = std::make_unique<Entry>(ScriptFile(game_.Shown(found.Path), std::move(lines)));
        // Joining the queue is what gets the script walked. This happens only when the file is
        // first loaded, so it is queued once.
        order_.push_back(slot.get());
    }
    return slot.get();
}

void Linter::ReadTheRest() {
    for (const FoundFile& file : game_.FilesOf(game_.Config().ScriptPath, vr::kContainerExtensions)) {
        // SYSCFG may share the folder.
        if (game_.HasConfig() && game_.Shown(file.Path) == game_.ConfigName()) continue;
        // Whatever a route or the caller named has been loaded by now, so what is left is
        // unreachable. This holds only after WalkAll has run; earlier, scripts that are merely not
        // yet found would be reported.
        if (byPath_.contains(file.Path.lexically_normal().string())) continue;
        Entry* entry = LoadFile(file);
        // Tells Run to skip the sections of this script, which would otherwise be reported one by
        // one on top of this finding.
        entry->unreachable = true;
        report_.Add(Check::kUnreachableScript, entry->file.Shown(), 0, 0,
                    "no route of the game reaches this script: neither the start-up script nor a script it leads "
                    "to names it");
    }
}

// Translates script names into the form findings use, which is the form Report's file filter
// compares. It loads the scripts on the way, so they are queued for walking; names without a
// script are dropped.
std::vector<std::string> Linter::Shown(const std::vector<std::string>& scripts) {
    std::vector<std::string> shown;
    for (const std::string& name : scripts)
        if (Entry* entry = Load(name)) shown.push_back(entry->file.Shown());
    return shown;
}

void Linter::Run(const std::vector<std::string>& scripts) {
    CheckConfig();
    // Loaded even when the caller named other scripts, because reachability is judged from here.
    // When it is missing, the named scripts are still walked and checked.
    Entry* start = Load(game_.StartUpFile());
    const int startLine = ConfigLine(game_.ConfigLines(), "StartUpFile");
    if (start == nullptr) {
        report_.Add(Check::kMissingScript, game_.ConfigName(), startLine, 0,
                    "the start-up script " + Quoted(game_.StartUpFile()) + " is not in the script folder");
    }
    for (const std::string& name : scripts) {
        if (Load(name) == nullptr) {
            report_.Add(Check::kMissingScript, vr::sjis::ToUtf8(name), 0, 0, "no such script in the script folder");
        }
    }
    WalkAll();
    // Named scripts limit the run to them, the start-up script and what these lead to. Otherwise
    // the second WalkAll picks up the scripts just read and passes over those already walked.
    if (scripts.empty()) {
        ReadTheRest();
        WalkAll();
    }
    walker_.CheckErasedSprites();
    // Without a starting point every section would count as unreachable, so the run ends here, as
    // it does below when the start-up section is not found.
    if (start == nullptr) return;
    const int startSection = start->file.FindAnywhere(game_.StartUpTag());
    if (startSection < 0) {
        report_.Add(
            Check::kUnknownTarget, game_.ConfigName(), ConfigLine(game_.ConfigLines(), "StartUpTag"), 0,
            "the start-up section " + Quoted(game_.StartUpTag()) + " is not a section of " + start->file.Shown());
        return;
    }
    Reach(start, startSection);
    for (Entry* entry : order_) {
        if (entry->unreachable) continue;  // reported as a whole
        for (int i = 0; i < entry->file.SectionCount(); ++i) {
            // Marks exist for all queued scripts, since WalkAll sizes them for each one it walks.
            if (entry->reached[static_cast<std::size_t>(i)]) continue;
            report_.Add(Check::kUnreachableSection, entry->file.Shown(), entry->file.HeaderLine(i), 1,
                        "no route of the game reaches section " + Quoted(entry->file.Name(i)));
        }
    }
}

void Linter::WalkAll() {
    // Resolving references reads the scripts they name, which are walked in
    // turn.
    for (std::size_t next = 0; next < order_.size(); ++next) {
        // Resolve may append to order_, so the loop uses an index and asks for the size each time;
        // an iterator could be invalidated. The reference to the entry itself stays good, as
        // order_ holds pointers.
        Entry& entry = *order_[next];
        if (entry.walked) continue;
        const auto count = static_cast<std::size_t>(entry.file.SectionCount());
        entry.edges.clear();
        // Edges of all sections lie in one list, and firstEdge tells where each section's begin.
        // Those of section i run from firstEdge[i] up to firstEdge[i + 1], hence the extra place
        // at the end. Three sections with 2, 0 and 1 resolved references give 0, 2, 2, 3.
        entry.firstEdge.assign(count + 1, 0);
        entry.reached.assign(count, false);
        if (observer_ != nullptr) observer_->OnScript(entry.file);
        CheckEncoding(entry.file.Shown(), entry.file.Lines(), report_);
        CheckHeaders(entry.file);
        // A section's references are resolved as soon as it is walked, so
        // that only one section's are held at a time.
        std::vector<Reference> refs;
        for (std::size_t i = 0; i < count; ++i) {
            refs.clear();
            walker_.Walk(entry.file, static_cast<int>(i), refs);
            entry.firstEdge[i] = entry.edges.size();
            for (const Reference& ref : refs) Resolve(entry, static_cast<int>(i), ref);
        }
        // Closes the range of the last section; Reach reads it as that section's end.
        entry.firstEdge[count] = entry.edges.size();
        entry.walked = true;
    }
}

void Linter::Resolve(Entry& from, int section, const Reference& ref) {
    const std::string& shown = from.file.Shown();
    // A reference without a script name stays in the script it was found in. Naming another one
    // may load it, which puts it in the queue of WalkAll.
    Entry* target = ref.Script.empty() ? &from : Load(ref.Script);
    if (observer_ != nullptr) {
        // The observer hears of a reference before it is judged, so it also gets those that fail.
        observer_->OnReference(from.file, section, ref, target ? &target->file : nullptr,
                               target ? target->file.Find(ref.Name, ref.From) : -1);
    }
    if (target == nullptr) {
        report_.Add(Check::kMissingScript, shown, ref.Line, ref.Column,
                    "script " + Quoted(ref.Script) + " is not in the script folder");
        return;
    }
    const ScriptFile& file = target->file;
    const int found = file.Find(ref.Name, ref.From);
    if (found >= 0) {
        // Only a resolved reference becomes an edge; a broken one leads nowhere when reachability
        // is worked out.
        from.edges.emplace_back(target, found);
        return;
    }
    // Comes before the other two reports, since a next section that is not found has its cause in
    // the header, not in a mistyped name.
    if (ref.What == Reference::kNext) {
        report_.Add(Check::kNextSection, shown, ref.Line, ref.Column,
                    "\">>\" runs the next section by its whole header " + Quoted(ref.Name) +
                        ", which is more than a section name: the player finds no such section and stops");
        return;
    }
    // Tells a name that exists too early from one that does not exist. With From at 3 and the
    // section at 1, Find gives -1 but FindAnywhere gives 1, which is below 3.
    const int anywhere = file.FindAnywhere(ref.Name);
    if (anywhere >= 0 && anywhere < ref.From) {
        report_.Add(Check::kUnreachableTarget, shown, ref.Line, ref.Column,
                    std::string(ref.Said) + " " + Quoted(ref.Name) + " is not a section of " + file.Shown() +
                        " from here on (sections are looked up from the current one on; " + Quoted(ref.Name) +
                        " is only before it, at line " + std::to_string(file.HeaderLine(anywhere)) + ")");
        return;
    }
    report_.Add(Check::kUnknownTarget, shown, ref.Line, ref.Column,
                std::string(ref.Said) + " " + Quoted(ref.Name) + " is not a section of " + file.Shown());
}

// Walks the edges with its own stack, so long chains of sections do not deepen the call stack. The
// scripts it meets must have been walked, since their edges and marks are set up there.
void Linter::Reach(Entry* start, int section) {
    std::vector<std::pair<Entry*, int>> todo{{start, section}};
    while (!todo.empty()) {
        auto [entry, index] = todo.back();
        todo.pop_back();
        // auto&& also binds the proxy object that a std::vector<bool> returns, so the assignment
        // below reaches the vector itself. The mark is tested before going on, which ends loops
        // between sections.
        auto&& reached = entry->reached[static_cast<std::size_t>(index)];
        if (reached) continue;
        reached = true;
        const auto i = static_cast<std::size_t>(index);
        todo.insert(todo.end(), entry->edges.begin() + static_cast<std::ptrdiff_t>(entry->firstEdge[i]),
                    entry->edges.begin() + static_cast<std::ptrdiff_t>(entry->firstEdge[i + 1]));
    }
}

void Linter::CheckConfig() {
    if (!game_.HasConfig()) {
        report_.Add(Check::kMissingConfig, "SYSCFG", 0, 0,
                    "the game folder has no configuration (SYSCFG.GCS, .BIN or .TXT): the player runs with empty "
                    "settings");
        return;
    }
    CheckEncoding(game_.ConfigName(), game_.ConfigLines(), report_);
    const std::string& background = game_.Config().MsgWndBG;
    // The picture is looked for directly in the game folder, not in the folder of the graphics
    // setting. An empty setting means there is nothing to look for.
    if (!background.empty() && !game_.FindWith(game_.Dir().string() + "\\" + background, vr::kImageExtensions)) {
        report_.Add(Check::kMissingFile, game_.ConfigName(), ConfigLine(game_.ConfigLines(), "MsgWndBG"), 0,
                    "message window picture " + Quoted(background) + " is not in the game folder");
    }
}

void Linter::CheckHeaders(const ScriptFile& file) {
    const vr::TextLines& lines = file.Lines();
    for (int i = 0; i < file.SectionCount(); ++i) {
        const int line = file.HeaderLine(i);
        // Works on the raw line because the stored header is already cut and would not show the
        // full length.
        const std::string_view raw = lines[static_cast<std::size_t>(line) - 1];
        const std::size_t semicolon = vr::sjis::Find(raw, ';');
        // Takes what follows the two-byte header mark, up to the comment. Blanks at the end are
        // stripped only when a comment was cut, so otherwise they count towards the length.
        std::string text(raw.substr(2, semicolon == vr::sjis::npos ? std::string::npos : semicolon - 2));
        while (semicolon != vr::sjis::npos && !text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        if (text.size() <= kHeaderBytes) continue;
        const std::string_view kept = file.Header(i);
        // The column is that of the first byte lost: with a limit of 64 and single-byte
        // characters, offset 66 is column 67.
        report_.Add(Check::kHeaderLength, file.Shown(), line, ColumnOf(raw, 2 + kHeaderBytes),
                    "the header is " + std::to_string(text.size()) + " bytes; the player keeps the first " +
                        std::to_string(kHeaderBytes) +
                        (EndsInHalfCharacter(kept) ? ", cutting a double-byte character in half" : ""));
        // A name that runs past the cut is cut too, and may meet another.
        if (text.find_first_of(vr::kArgDelims) < kHeaderBytes) continue;
        // Reached when no delimiter stands before the cut, so the name itself was shortened.
        // FindAnywhere gives the first section of that name; if that is not this one, an earlier
        // section hides it. The report goes to the hidden section, at column 3, just after the
        // mark.
        const int other = file.FindAnywhere(file.Name(i));
        if (other != i) {
            report_.Add(Check::kHeaderCollision, file.Shown(), line, 3,
                        "cut to 64 bytes, this section's name is the one of line " +
                            std::to_string(file.HeaderLine(other)) + ": only the first of them is found");
        }
    }
}

}  // namespace vrtool::lint
