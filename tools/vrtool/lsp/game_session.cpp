/*
 * Ties one game folder to the editor's open documents. Lint, LinesOf, MapOf and UriFor each ask
 * the document store first and turn to the disk or the plain path only for files that are not
 * open, so unsaved text wins everywhere. PathOf and ShownOf translate between the lint's file
 * names and full paths.
 */
#include "tools/vrtool/lsp/game_session.h"

#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <QString>
#include <QUrl>

namespace vrtool::lsp {

std::optional<std::filesystem::path> GameSession::GameOf(const std::filesystem::path& file) {
    std::error_code ec;
    // The path is made absolute so the walk can climb to the root. For /g/scn/a.txt it tries
    // /g/scn, /g and then /. The file itself need not exist.
    std::filesystem::path dir = std::filesystem::absolute(file, ec).lexically_normal().parent_path();
    for (;;) {
        if (lint::GameFolder(dir).HasConfig()) return dir;
        // The root is its own parent; without this test the loop would not end.
        if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
        dir = dir.parent_path();
    }
}

void GameSession::Lint(lint::Report& report, lint::LintObserver* observer) const {
    const lint::GameFolder game(dir_);
    lint::Linter linter(game, report);
    // nullopt marks a file the editor does not have open.
    linter.SetSource([this](const std::filesystem::path& path) -> std::optional<vr::TextLines> {
        if (const Document* doc = docs_.Find(path)) return doc->PlayerLines();
        return std::nullopt;
    });
    linter.SetObserver(observer);
    linter.Run();
}

std::filesystem::path GameSession::PathOf(const std::string& shown) const {
    // Joining with an absolute name drops dir_, so a file outside the folder, shown by its full
    // path, comes back unchanged.
    return (dir_ / std::filesystem::path(shown)).lexically_normal();
}

std::string GameSession::ShownOf(const std::filesystem::path& path) const {
    std::error_code ec;
    const auto relative = std::filesystem::relative(path, dir_, ec);
    // With dir_ /g, the file /h/a becomes "../h/a" and is shown by its own path. Only the whole
    // first component is compared, so a name like "..a" counts as inside.
    if (ec || relative.empty() || *relative.begin() == "..") return path.generic_string();
    return relative.generic_string();
}

vr::TextLines GameSession::LinesOf(const std::filesystem::path& path) const {
    if (const Document* doc = docs_.Find(path)) return doc->PlayerLines();
    vr::TextLines lines;
    const int type = vr::ContainerTypeOf(path.extension().string());
    // An extension of no known container type is not loaded and gives no lines.
    if (type >= 0) vr::TVrBinIO().LoadTargetFile(type, path, lines);
    return lines;
}

LineMap GameSession::MapOf(const std::filesystem::path& path, std::size_t line,
                           std::map<std::string, vr::TextLines>& cache) const {
    if (const Document* doc = docs_.Find(path)) return doc->MapOf(line);
    const std::string key = docs_.KeyOf(path);
    auto it = cache.find(key);
    // A file that could not be read is cached as empty too, so it is not tried again for each
    // position.
    if (it == cache.end()) it = cache.emplace(key, LinesOf(path)).first;
    if (line >= it->second.size()) return LineMap::FromSjis({});
    return LineMap::FromSjis(it->second[line]);
}

}  // namespace vrtool::lsp

namespace vrtool::lsp {

std::string GameSession::UriFor(const std::filesystem::path& path) const {
    if (const Document* doc = docs_.Find(path)) return doc->Uri();
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace vrtool::lsp
