#pragma once
// A game folder an editor works in: every lint run reads SYSCFG and the
// scripts afresh, taking the editor's text for the files it has open and the
// files on disk, read as the player reads them, for the rest.

#include "common/platform/text_lines.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/lint_observer.h"
#include "tools/vrtool/lsp/document_store.h"
#include "tools/vrtool/lsp/line_map.h"

#include <QJsonArray>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vrtool::lsp {

class GameSession {
public:
    GameSession(std::filesystem::path dir, const DocumentStore& docs) : dir_(std::move(dir)), docs_(docs) {}

    // The folder holding SYSCFG at or above `file`'s folder, if any.
    static std::optional<std::filesystem::path> GameOf(const std::filesystem::path& file);

    const std::filesystem::path& Dir() const { return dir_; }
    // Runs every check of the lint on the game; `observer` may be null.
    void Lint(lint::Report& report, lint::LintObserver* observer = nullptr) const;

    // A file as the lint names it (relative to the game folder) and back.
    std::filesystem::path PathOf(const std::string& shown) const;
    std::string ShownOf(const std::filesystem::path& path) const;

    // The lines of `path`: the editor's when open, else the file's as the
    // player reads it (none when it cannot be read).
    vr::TextLines LinesOf(const std::filesystem::path& path) const;
    // Line `line` (0-based) of `path` for positions; `cache` keeps the files
    // read from disk for the rest of one piece of work.
    LineMap MapOf(const std::filesystem::path& path, std::size_t line,
                  std::map<std::string, vr::TextLines>& cache) const;

    // The URI of `path`: the editor's own for a file it has open.
    std::string UriFor(const std::filesystem::path& path) const;

    // What was last published, by URI, for telling what changed.
    std::map<std::string, QJsonArray> Published;
    // URIs of the files changed since then: published even when unchanged.
    std::set<std::string> Touched;
    bool Dirty = true;

private:
    std::filesystem::path dir_;
    const DocumentStore& docs_;
};

}  // namespace vrtool::lsp
