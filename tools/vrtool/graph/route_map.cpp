/*
 * Runs the linter over the game with an observer that collects scripts and references, then builds
 * the map from them. Each section gets its node before any reference is resolved, so an edge can
 * point to a script read later. Names that resolve to no section get nodes of their own at the
 * end. Nodes are only appended, which keeps the indexes held by nodeOf, missingOf and the edges
 * valid. Dead ends come from the lint report, and a walk along the edges marks what the start-up
 * section reaches.
 */
#include "tools/vrtool/graph/route_map.h"

#include "common/platform/sjis.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/linter.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace vrtool::graph {

namespace {

using lint::Reference;
using lint::ScriptFile;

// What the walk tells, kept until every script is read.
struct Collected : lint::LintObserver {
    struct Ref {
        const ScriptFile* From;
        int FromSection;
        Reference What;
        // Null when no script answers the reference.
        const ScriptFile* Target;
        int Section;
    };
    std::vector<const ScriptFile*> Scripts;
    std::vector<Ref> Refs;

    // Only the pointer is kept, so the scripts must stay alive until BuildRouteMap has finished
    // with them.
    void OnScript(const ScriptFile& file) override { Scripts.push_back(&file); }
    void OnReference(const ScriptFile& from, int fromSection, const Reference& ref, const ScriptFile* target,
                     int section) override {
        Refs.push_back({&from, fromSection, ref, target, section});
    }
};

// Some kinds of reference cover several kinds of edge, and the text in Said decides between them.
// The strings compared here must match the walker's wording exactly, or the edge falls back to a
// plain time-out or jump.
RouteEdge::Kind KindOf(const Reference& ref) {
    switch (ref.What) {
        case Reference::kNext: return RouteEdge::kNext;
        case Reference::kBranch: return RouteEdge::kBranch;
        case Reference::kTimeout:
            return std::strcmp(ref.Said, "wait target") == 0 ? RouteEdge::kClickInTime : RouteEdge::kTimeout;
        case Reference::kScript: return RouteEdge::kScript;
        case Reference::kSavePoint: return RouteEdge::kSavePoint;
        case Reference::kJump:
        case Reference::kStartUp: break;
    }
    // The walker names the jumps that are not "jump" by what names them.
    if (std::strcmp(ref.Said, "click point target") == 0) return RouteEdge::kClickPoint;
    if (std::strcmp(ref.Said, "section after the dialog") == 0) return RouteEdge::kDialog;
    return RouteEdge::kJump;
}

std::string Utf8(const std::string& sjis) { return vr::sjis::ToUtf8(sjis); }

}  // namespace

RouteMap BuildRouteMap(const lint::GameFolder& game) {
    lint::Report report;
    // The DeadEnd marks are taken from this check's diagnostics, so it must be on before the
    // linter runs.
    report.Enable(lint::Check::kDeadEnd, true);
    lint::Linter linter(game, report);
    Collected seen;
    linter.SetObserver(&seen);
    linter.Run();

    RouteMap map;
    // Keyed by script and section index, so sections that share a name keep separate nodes.
    std::map<std::pair<const ScriptFile*, int>, int> nodeOf;
    for (const ScriptFile* script : seen.Scripts) {
        map.Files.push_back(script->Shown());
        for (int i = 0; i < script->SectionCount(); ++i) {
            nodeOf[{script, i}] = static_cast<int>(map.Nodes.size());
            RouteNode node;
            node.File = script->Shown();
            node.Name = Utf8(script->Name(i));
            node.Line = script->HeaderLine(i);
            map.Nodes.push_back(std::move(node));
        }
    }

    // Names that lead nowhere: one node each, per script they were looked for in.
    std::map<std::pair<std::string, std::string>, int> missingOf;
    // Gives the index of the node for a missing name, adding it on first use. Two jumps to the
    // same absent name in one script share a node; the same name looked for in another script gets
    // its own. The key holds the name as the script spells it, before conversion to UTF-8.
    auto missing = [&](const std::string& file, const std::string& name) {
        auto [at, added] = missingOf.try_emplace({file, name}, static_cast<int>(map.Nodes.size()));
        if (added) {
            RouteNode node;
            node.Name = Utf8(name);
            node.File = file;
            node.Missing = true;
            map.Nodes.push_back(std::move(node));
        }
        return at->second;
    };
    for (const Collected::Ref& ref : seen.Refs) {
        auto from = nodeOf.find({ref.From, ref.FromSection});
        if (from == nodeOf.end()) continue;
        auto to = ref.Target ? nodeOf.find({ref.Target, ref.Section}) : nodeOf.end();
        RouteEdge edge;
        edge.From = from->second;
        // A target script that lacks the section puts the missing node under that script; with no
        // target script, the script name given in the reference is used.
        edge.To = to != nodeOf.end() ? to->second
                                     : missing(ref.Target ? ref.Target->Shown() : ref.What.Script, ref.What.Name);
        edge.What = KindOf(ref.What);
        edge.Line = ref.What.Line;
        edge.Caption = Utf8(ref.What.Caption);
        edge.TimedDefault = ref.What.TimedDefault;
        edge.Condition = Utf8(ref.What.Condition);
        edge.Otherwise = ref.What.Otherwise;
        map.Edges.push_back(std::move(edge));
    }
    // A missing node belongs to no cluster when its script is missing too.
    for (RouteNode& node : map.Nodes) {
        // File was needed until here to tell missing targets apart. It is cleared now if no script
        // read has that name, since DotText writes a node only under a listed file or with an
        // empty File.
        if (!node.Missing) continue;
        bool known = false;
        for (const std::string& file : map.Files) known = known || file == node.File;
        if (!known) node.File.clear();
    }

    // The lint's own judgement of dead ends, at the sections' headers.
    std::set<std::pair<std::string, int>> deadEnds;
    // A diagnostic is matched to its section by file and line, so its File must be spelled as
    // Shown() spells it and its Line must be the header's.
    for (const lint::Diagnostic* d : report.Sorted()) {
        if (d->Id == lint::Check::kDeadEnd) deadEnds.insert({d->File, d->Line});
    }
    // An edge to a missing target counts as well, so a section whose only way on is a misspelled
    // name is not marked as an end.
    std::vector<bool> leadsOn(map.Nodes.size(), false);
    for (const RouteEdge& edge : map.Edges) leadsOn[static_cast<std::size_t>(edge.From)] = true;
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        RouteNode& node = map.Nodes[i];
        if (node.Missing) continue;
        node.DeadEnd = deadEnds.count({node.File, node.Line}) > 0;
        node.Ends = !node.DeadEnd && !leadsOn[i];
    }

    // Reached from the start-up section, along every edge (a save point's
    // too: a load resumes there).
    const auto startFile = game.FindScript(game.StartUpFile());
    // Without a start-up script no node is marked Start or Reached, and the whole map is drawn as
    // unreachable.
    if (!startFile) return map;
    const std::string startShown = game.Shown(startFile->Path);
    for (const ScriptFile* script : seen.Scripts) {
        if (script->Shown() != startShown) continue;
        const int section = script->FindAnywhere(game.StartUpTag());
        if (section < 0) break;
        const int start = nodeOf[{script, section}];
        map.Nodes[static_cast<std::size_t>(start)].Start = true;
        // The edges sorted by the node they leave, so the walk need not search the whole list at
        // each node.
        std::vector<std::vector<int>> out(map.Nodes.size());
        for (const RouteEdge& edge : map.Edges) out[static_cast<std::size_t>(edge.From)].push_back(edge.To);
        std::vector<int> todo{start};
        while (!todo.empty()) {
            const auto at = static_cast<std::size_t>(todo.back());
            todo.pop_back();
            if (map.Nodes[at].Reached) continue;
            map.Nodes[at].Reached = true;
            todo.insert(todo.end(), out[at].begin(), out[at].end());
        }
        break;
    }
    return map;
}

}  // namespace vrtool::graph
