/*
 * Runs the lint library on a game folder with its report narrowed beforehand to errors in one
 * script.
 */
#include "player/script_lint.h"

#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

namespace brisel {

void PrintScriptErrors(const std::filesystem::path& game, const std::filesystem::path& script, std::ostream& err) {
    namespace lint = vrtool::lint;
    const lint::GameFolder folder(game);
    lint::Report report;
    for (const lint::CheckInfo& info : lint::AllChecks()) {
        if (info.Level != lint::Severity::kError) report.Enable(info.Id, false);
    }
    // The report is keyed by the folder's shown form of a path, so the real path is converted
    // first.
    report.KeepOnly({folder.Shown(script)});
    lint::Linter linter(folder, report);
    linter.Run();
    if (report.Count(lint::Severity::kError) == 0) return;
    report.PrintText(err);
    err.flush();
}

}  // namespace brisel
