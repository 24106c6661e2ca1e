#pragma once
// The editor's questions about a place in a script, answered from a lint run
// over the game as the editor holds it: where a name leads, what leads to a
// section, what a keyword or flag is, what may be written here, and the
// sections of a file.

#include "engine/script/core/script_core.h"
#include "tools/vrtool/lsp/game_session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <filesystem>
#include <memory>

namespace vrtool::lsp {

struct Cursor {
    std::filesystem::path Path;
    std::size_t Line = 0;  // 0-based
    int Character = 0;     // UTF-16 code units
};

QJsonValue Definition(const GameSession& game, const Cursor& at);
QJsonValue References(const GameSession& game, const Cursor& at, bool withDeclaration);
// `probe` reads flag names as the interpreter reads them.
QJsonValue Hover(const GameSession& game, const Cursor& at, vr::ScriptCore& probe);
QJsonValue Completion(const GameSession& game, const Cursor& at);
QJsonValue Symbols(const GameSession& game, const std::filesystem::path& file);

// The lint's findings for the game as LSP diagnostics, by file URI.
std::map<std::string, QJsonArray> Diagnostics(const GameSession& game);

QString UriOf(const std::filesystem::path& path);

}  // namespace vrtool::lsp
