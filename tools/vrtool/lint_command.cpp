// vrtool lint: check a game's configuration and scripts before release.

#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

constexpr const char* kCommand = "lint";
// Exit status when the report holds at least one error. Usage mistakes return what FailUsage gives
// instead.
constexpr int kFoundErrors = 1;

void ListChecks() {
    for (const lint::CheckInfo& info : lint::AllChecks()) {
        std::cout << info.Name << " (" << info.Group << ", " << lint::SeverityName(info.Level)
                  << (info.OnByDefault ? "" : ", off by default") << "): " << info.Summary << '\n';
    }
}

}  // namespace

// Works in stages: switches and paths are read first, then the report is set up with its checks
// and file filter, and only then does the linter run into it. Any bad argument ends the command
// before a script is linted.
int RunLint(const Args& args) {
    CommandLine line(kCommand);
    line.AddFlag("list");
    line.AddValue("format");
    line.AddValue("W");  // -W NAME, -WNAME, -Wno-NAME
    if (auto done = line.Parse(args)) return *done;
    if (line.Has("list")) {
        ListChecks();
        return 0;
    }
    bool json = false;
    if (line.Has("format")) {
        const std::string format = line.Value("format");
        if (format != "text" && format != "json") return FailUsage(kCommand, "unknown format '" + format + "'");
        json = format == "json";
    }
    lint::Report report;
    // In the order given: a later switch of the same check wins.
    for (std::string name : line.Values("W")) {
        // rfind with position 0 tests only the start of the name, so "no-x" turns check "x" off
        // while "x" turns it on.
        const bool on = name.rfind("no-", 0) != 0;
        if (!on) name = name.substr(3);
        const auto check = lint::CheckNamed(name);
        if (!check) return FailUsage(kCommand, "unknown check '" + name + "' (vrtool lint --list names them)");
        report.Enable(*check, on);
    }
    if (line.Positional().empty()) return FailUsage(kCommand, "usage: vrtool lint GAME_DIR [SCRIPT...]");
    const std::string& dir = line.Positional().front();
    const std::vector<std::string> scripts(line.Positional().begin() + 1, line.Positional().end());
    // The error_code form makes a failed lookup come back as false instead of an exception, so it
    // ends in the same usage message.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return FailUsage(kCommand, dir + ": no such game folder");

    const lint::GameFolder game(dir);
    lint::Linter linter(game, report);
    if (!scripts.empty()) {
        // The filter holds both the linter's own names for the scripts and the names as typed.
        std::vector<std::string> kept = linter.Shown(scripts);
        kept.insert(kept.end(), scripts.begin(), scripts.end());  // a missing one is reported by its name
        report.KeepOnly(std::move(kept));
    }
    linter.Run(scripts);
    if (json) {
        report.PrintJson(std::cout);
    } else {
        report.PrintText(std::cout);
    }
    // Findings below error level still give 0.
    return report.Count(lint::Severity::kError) > 0 ? kFoundErrors : 0;
}

}  // namespace vrtool
