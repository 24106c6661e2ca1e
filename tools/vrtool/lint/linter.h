#pragma once
// The linter's entry point: reads a game's configuration and every script
// the game can reach from its start-up section (through ">>" lines, jumps,
// choices, script changes and save points), checks each section and the
// sections and files its lines name, and reports what the player would do
// differently from what the author wrote.

#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/lint_observer.h"
#include "tools/vrtool/lint/reference.h"
#include "tools/vrtool/lint/script_file.h"
#include "tools/vrtool/lint/section_walker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace vrtool::lint {

class Linter {
public:
    Linter(const GameFolder& game, Report& report);

    // Makes `lines` the script `name` instead of a file of the script
    // folder (for input that is not on disk).
    void AddScript(const std::string& name, vr::TextLines lines);

    // The lines of a script file as an editor holds them, or nullopt to read
    // the file as the player does.
    using ScriptSource = std::function<std::optional<vr::TextLines>(const std::filesystem::path&)>;
    void SetSource(ScriptSource source) { source_ = std::move(source); }
    // Told of every reference, file and flag the walk meets (may be null).
    void SetObserver(LintObserver* observer) {
        observer_ = observer;
        walker_.SetObserver(observer);
    }

    // Lints the game. `scripts` (names as a command would give them) are
    // read even when nothing reaches them; without them, so is every other
    // script of the script folder, reported as unreachable.
    void Run(const std::vector<std::string>& scripts = {});

    // Shown names of the scripts read, for restricting the report.
    std::vector<std::string> Shown(const std::vector<std::string>& scripts);

private:
    struct Entry {
        explicit Entry(ScriptFile f) : file(std::move(f)) {}
        ScriptFile file;
        // The sections each section leads to: those of section i are
        // edges[firstEdge[i]] up to edges[firstEdge[i + 1]].
        std::vector<std::pair<Entry*, int>> edges;
        std::vector<std::size_t> firstEdge;
        std::vector<bool> reached;
        bool walked = false;
        bool unreachable = false;  // a script of the folder that nothing reached names
    };

    // The script a command names, read on first use; nullptr when missing.
    Entry* Load(const std::string& name);
    // The script file `found`, read on first use.
    Entry* LoadFile(const FoundFile& found);
    // Reads the scripts of the script folder that are not read yet.
    void ReadTheRest();
    void WalkAll();
    // Adds the edge `ref` makes from the section being walked, or reports it.
    void Resolve(Entry& from, int section, const Reference& ref);
    void Reach(Entry* start, int section);
    void CheckConfig();
    void CheckHeaders(const ScriptFile& file);

    const GameFolder& game_;
    Report& report_;
    SectionWalker walker_;
    ScriptSource source_;
    LintObserver* observer_ = nullptr;
    std::map<std::string, std::unique_ptr<Entry>> byPath_;  // by the file's real path
    std::map<std::string, Entry*> byName_;                  // by the case-folded name given
    std::vector<Entry*> order_;                             // in the order read
};

}  // namespace vrtool::lint
