#pragma once
// The language server's message handling, apart from how messages travel:
// Handle() takes one decoded JSON-RPC message, Flush() lints what changed
// and publishes the diagnostics; whatever goes to the client goes through
// the sender. A fault in a message gets an error response or a log message,
// never an exception out of here.

#include "engine/script/core/script_core.h"
#include "tools/vrtool/lsp/document_store.h"
#include "tools/vrtool/lsp/game_session.h"

#include <QJsonObject>
#include <QJsonValue>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace vrtool::lsp {

class LspServer {
public:
    using Sender = std::function<void(const QJsonObject&)>;
    explicit LspServer(Sender send);

    // One message: a request, a notification or a response.
    void Handle(const QJsonObject& message);
    // A body that is no JSON object: answered with a parse error.
    void RejectBody(const QString& why);
    // A framing fault: told to the client as a log message.
    void Log(int type, const QString& text);
    // Lints the games whose files changed and publishes their diagnostics.
    void Flush();

    bool ExitRequested() const { return exit_; }
    // The status "exit" asks for: 0 after "shutdown", else 1.
    int ExitCode() const { return shutdown_ ? 0 : 1; }

private:
    using Params = QJsonObject;
    void Request(const QJsonValue& id, const QString& method, const Params& params);
    void Notification(const QString& method, const Params& params);
    void Reply(const QJsonValue& id, const QJsonValue& result);
    void Error(const QJsonValue& id, int code, const QString& message);

    QJsonObject Initialize(const Params& params);
    void Opened(const Params& params);
    void Changed(const Params& params);
    void Saved(const Params& params);
    void Closed(const Params& params);

    // The game of `path` (made on first use), or null outside any game.
    GameSession* GameFor(const std::filesystem::path& path);
    void Touch(const std::filesystem::path& path, const std::string& uri);
    void Publish(GameSession& game);

    Sender send_;
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exit_ = false;
    DocumentStore docs_;
    std::map<std::filesystem::path, std::unique_ptr<GameSession>> games_;
    std::optional<std::filesystem::path> root_;  // the game of the workspace root, if any
    std::unique_ptr<vr::ScriptCore> probe_;
};

}  // namespace vrtool::lsp
