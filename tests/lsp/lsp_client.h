/*
 * Drives an LspServer in the same process by direct calls, with no framing or transport between
 * them. What the server sends goes through one callback into a single list in order of arrival,
 * and the lookups for responses, diagnostics and logs search that list. A test calls Initialize
 * first, then Open or Change, and then Idle, because the lint of changed text waits for the flush.
 * The list is never cleared here, so a test that wants only newer messages notes its size
 * beforehand.
 */
#pragma once
// A test client of the language server: sends it messages as an editor
// would and keeps what it sends back.

#include "tests/support/temp_dir.h"
#include "tools/vrtool/lsp/lsp_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <string>
#include <vector>

namespace vrtest {

// The same function makes the URIs that are sent and those that are searched for, so the
// comparison in LastDiagnostics can be one of plain strings.
inline QString FileUri(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded);
}

class LspClient {
public:
    // The callback holds this object's address, so a client must stay where it was built: a copy's
    // server would still write into the first one's list.
    LspClient() : server_([this](const QJsonObject& m) { sent.push_back(m); }) {}

    // Sends a request and returns the response to it.
    QJsonObject Request(const QString& method, const QJsonObject& params = {}) {
        const int id = ++lastId_;
        server_.Handle(QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        // The search comes right after Handle, so the response must have been sent by the time
        // that call returns. Messages without a numeric id read as -1, which no request uses since
        // ids start at 1. An empty object means that no response came.
        for (const QJsonObject& m : sent)
            if (m.value("id").toInt(-1) == id) return m;
        return {};
    }
    void Notify(const QString& method, const QJsonObject& params = {}) {
        server_.Handle(QJsonObject{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    // Passes the message on as it stands, for tests that need missing or wrong fields.
    void Raw(const QJsonObject& message) { server_.Handle(message); }
    // Lints what changed, as the transport does once input is idle.
    void Idle() { server_.Flush(); }

    void Initialize(const std::filesystem::path& root) {
        Request("initialize", QJsonObject{{"rootUri", FileUri(root)}, {"capabilities", QJsonObject{}}});
        Notify("initialized");
    }
    void Open(const std::filesystem::path& file, const std::string& utf8, int version = 1) {
        Notify("textDocument/didOpen",
               QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(file)},
                                                        {"languageId", "varnelo"},
                                                        {"version", version},
                                                        {"text", QString::fromStdString(utf8)}}}});
    }
    // Sends the whole new text as one change without a range, so the server has no edits to apply.
    void Change(const std::filesystem::path& file, const std::string& utf8, int version) {
        Notify("textDocument/didChange",
               QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(file)}, {"version", version}}},
                           {"contentChanges", QJsonArray{QJsonObject{{"text", QString::fromStdString(utf8)}}}}});
    }
    // Line and character both count from 0, and characters are UTF-16 code units, as the protocol
    // has them.
    QJsonObject At(const std::filesystem::path& file, int line, int character) const {
        return QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(file)}}},
                           {"position", QJsonObject{{"line", line}, {"character", character}}}};
    }

    // The last diagnostics published for `file` since `from` (index into sent), or null.
    const QJsonObject* LastDiagnostics(const std::filesystem::path& file, std::size_t from = 0) const {
        // The result points into the list, so the next message the server sends may invalidate it.
        // Null means nothing was published, which differs from a published empty list.
        const QString uri = FileUri(file);
        const QJsonObject* found = nullptr;
        for (std::size_t i = from; i < sent.size(); ++i) {
            const QJsonObject& m = sent[i];
            if (m.value("method") == "textDocument/publishDiagnostics" && m["params"].toObject()["uri"] == uri)
                found = &m;
        }
        return found;
    }
    std::vector<QString> Logs() const {
        std::vector<QString> logs;
        for (const QJsonObject& m : sent)
            if (m.value("method") == "window/logMessage") logs.push_back(m["params"].toObject()["message"].toString());
        return logs;
    }

    // Declared ahead of the server, so it is built before the callback can run and destroyed after
    // the server is gone.
    std::vector<QJsonObject> sent;
    vrtool::lsp::LspServer& Server() { return server_; }

private:
    vrtool::lsp::LspServer server_;
    int lastId_ = 0;
};

}  // namespace vrtest
