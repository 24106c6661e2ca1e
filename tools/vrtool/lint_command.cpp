// vrtool lint: check a game's configuration and scripts before release.

#include "tools/vrtool/commands.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

constexpr int kBadArguments = 2;
constexpr int kFoundErrors = 1;

int Usage(const std::string& message) {
    std::cerr << "vrtool lint: " << message << " (see vrtool lint --help)\n";
    return kBadArguments;
}

void ListChecks() {
    for (const lint::CheckInfo& info : lint::AllChecks()) {
        std::cout << info.Name << " (" << info.Group << ", " << lint::SeverityName(info.Level)
                  << (info.OnByDefault ? "" : ", off by default") << "): " << info.Summary << '\n';
    }
}

}  // namespace

int RunLint(const Args& args) {
    lint::Report report;
    std::string dir;
    std::vector<std::string> scripts;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--list") {
            ListChecks();
            return 0;
        }
        if (arg == "--format") {
            if (i + 1 >= args.size()) return Usage("--format needs text or json");
            const std::string& format = args[++i];
            if (format != "text" && format != "json") return Usage("unknown format '" + format + "'");
            json = format == "json";
        } else if (arg.rfind("-W", 0) == 0) {
            std::string name = arg.size() > 2 ? arg.substr(2) : (i + 1 < args.size() ? args[++i] : "");
            const bool on = name.rfind("no-", 0) != 0;
            if (!on) name = name.substr(3);
            const auto check = lint::CheckNamed(name);
            if (!check) return Usage("unknown check '" + name + "' (vrtool lint --list names them)");
            report.Enable(*check, on);
        } else if (arg.rfind("-", 0) == 0) {
            return Usage("unknown option '" + arg + "'");
        } else if (dir.empty()) {
            dir = arg;
        } else {
            scripts.push_back(arg);
        }
    }
    if (dir.empty()) return Usage("usage: vrtool lint GAME_DIR [SCRIPT...]");
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Usage(dir + ": no such game folder");

    const lint::GameFolder game(dir);
    lint::Linter linter(game, report);
    if (!scripts.empty()) {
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
    return report.Count(lint::Severity::kError) > 0 ? kFoundErrors : 0;
}

}  // namespace vrtool
