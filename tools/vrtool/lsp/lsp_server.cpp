/*
 * Answers the editor's requests and publishes lint findings for the games whose files it works on.
 * Handle checks a message's form and passes it to Request when it has an id, else to Notification;
 * what they throw becomes an error reply or a log line. Document notifications just update the
 * store and mark the game dirty, and Flush later lints the dirty games and sends what changed.
 * Until initialize has come, other requests are refused and notifications except exit are dropped.
 */
#include "tools/vrtool/lsp/lsp_server.h"

#include "tools/vrtool/lsp/protocol.h"
#include "tools/vrtool/lsp/queries.h"

#include <QJsonArray>
#include <QUrl>

#include <exception>

namespace vrtool::lsp {

namespace {

constexpr const char* kServerName = "vrtool lsp";

// A parameter of the wrong kind: answered with InvalidParams.
struct BadParams {
    // It is no std::exception, so Handle catches it on its own, and a notification's fault is
    // logged because it can have no answer.
    QString Why;
};

QJsonObject ObjectAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(key);
    // A missing key reads as undefined and fails here as well, so callers need no test of their
    // own.
    if (!value.isObject()) throw BadParams{QString("'%1' must be an object").arg(key)};
    return value.toObject();
}

QString StringAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) throw BadParams{QString("'%1' must be a string").arg(key)};
    return value.toString();
}

int IntAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number > 1e9 || number != static_cast<double>(static_cast<int>(number))) {
        throw BadParams{QString("'%1' must be a whole number from 0").arg(key)};
    }
    return static_cast<int>(number);
}

std::filesystem::path PathOfUri(const QString& uri) {
    const QUrl url(uri);
    // Only file URIs name a path on disk, so an unsaved buffer with another scheme is refused
    // here.
    if (!url.isValid() || !url.isLocalFile()) throw BadParams{QString("'%1' is not a file URI").arg(uri)};
    return std::filesystem::path(url.toLocalFile().toStdString()).lexically_normal();
}

std::filesystem::path DocumentPath(const QJsonObject& params) {
    return PathOfUri(StringAt(ObjectAt(params, "textDocument"), "uri"));
}

Cursor CursorOf(const QJsonObject& params) {
    const QJsonObject position = ObjectAt(params, "position");
    // IntAt gives no negative number, so the cast to size_t cannot wrap.
    return Cursor{DocumentPath(params), static_cast<std::size_t>(IntAt(position, "line")),
                  IntAt(position, "character")};
}

}  // namespace

// One script core is made up front and lent to every hover request.
LspServer::LspServer(Sender send) : send_(std::move(send)), probe_(std::make_unique<vr::ScriptCore>()) {}

void LspServer::Reply(const QJsonValue& id, const QJsonValue& result) {
    send_(QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void LspServer::Error(const QJsonValue& id, int code, const QString& message) {
    send_(QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"error", QJsonObject{{"code", code}, {"message", message}}}});
}

void LspServer::Log(int type, const QString& text) {
    send_(QJsonObject{{"jsonrpc", "2.0"},
                      {"method", "window/logMessage"},
                      {"params", QJsonObject{{"type", type}, {"message", text}}}});
}

// The body could not be read, so its id is unknown and the error goes out with a null id.
void LspServer::RejectBody(const QString& why) { Error(QJsonValue::Null, protocol::kParseError, why); }

void LspServer::Handle(const QJsonObject& message) {
    const QJsonValue id = message.value("id");
    const QJsonValue method = message.value("method");
    const bool hasId = message.contains("id");
    if (!method.isString()) {
        if (hasId && (message.contains("result") || message.contains("error"))) return;  // a response to us: none asked
        // The id is sent back only when it is a string or a number; any other kind is answered
        // with null.
        Error(hasId && (id.isString() || id.isDouble()) ? id : QJsonValue::Null, protocol::kInvalidRequest,
              "a message needs a string 'method'");
        return;
    }
    if (hasId && !id.isString() && !id.isDouble()) {
        Error(QJsonValue::Null, protocol::kInvalidRequest, "'id' must be a number or a string");
        return;
    }
    const QJsonValue params = message.value("params");
    // Missing and null params pass, and toObject turns both into an empty object. A method that
    // needs a key then fails on that key.
    if (!params.isUndefined() && !params.isObject() && !params.isNull()) {
        if (hasId) {
            Error(id, protocol::kInvalidParams, "'params' must be an object");
        } else {
            Log(protocol::kLogWarning, method.toString() + ": 'params' must be an object");
        }
        return;
    }
    // Both handlers report bad input by throwing, so a fault in one message ends that message and
    // not the server.
    try {
        if (hasId) {
            Request(id, method.toString(), params.toObject());
        } else {
            Notification(method.toString(), params.toObject());
        }
    } catch (const BadParams& bad) {
        if (hasId) {
            Error(id, protocol::kInvalidParams, bad.Why);
        } else {
            Log(protocol::kLogWarning, method.toString() + ": " + bad.Why);
        }
    } catch (const std::exception& fault) {
        const QString text = method.toString() + " failed: " + QString::fromLocal8Bit(fault.what());
        if (hasId) {
            Error(id, protocol::kInternalError, text);
        } else {
            Log(protocol::kLogError, text);
        }
    }
}

// Each path sends one reply or throws, in which case Handle sends the error. The state tests come
// before the method is looked up, so an unknown method before initialize is told to initialize
// first.
void LspServer::Request(const QJsonValue& id, const QString& method, const Params& params) {
    if (method == "initialize") {
        Reply(id, Initialize(params));
        return;
    }
    if (!initialized_) {
        Error(id, protocol::kServerNotInitialized, "initialize comes first");
        return;
    }
    if (shutdown_) {
        Error(id, protocol::kInvalidRequest, "the server is shut down");
        return;
    }
    if (method == "shutdown") {
        // From here on other requests are refused and document notifications are dropped, while
        // exit still works.
        shutdown_ = true;
        Reply(id, QJsonValue::Null);
        return;
    }
    using Query = QJsonValue (*)(LspServer&, GameSession&, const Params&);
    struct Route {
        const char* Method;
        Query Run;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The server, game
    // and params come in as arguments, and a new query needs just a row here.
    static const Route kRoutes[] = {
        {"textDocument/definition",
         [](LspServer&, GameSession& g, const Params& p) { return Definition(g, CursorOf(p)); }},
        {"textDocument/references",
         [](LspServer&, GameSession& g, const Params& p) {
             const QJsonValue context = p.value("context");
             // Without a context, or without the flag in it, the declaration is left out.
             const bool declaration =
                 context.isObject() && context.toObject().value("includeDeclaration").toBool(false);
             return References(g, CursorOf(p), declaration);
         }},
        {"textDocument/hover",
         [](LspServer& s, GameSession& g, const Params& p) { return Hover(g, CursorOf(p), *s.probe_); }},
        {"textDocument/completion",
         [](LspServer&, GameSession& g, const Params& p) { return Completion(g, CursorOf(p)); }},
        {"textDocument/documentSymbol",
         [](LspServer&, GameSession& g, const Params& p) { return Symbols(g, DocumentPath(p)); }},
    };
    for (const Route& route : kRoutes) {
        if (method != route.Method) continue;
        if (params.contains("position")) (void)CursorOf(params);  // a bad one is told even outside a game
        // The file's game is found from its path, so a query works for files that were never
        // opened.
        GameSession* game = GameFor(DocumentPath(params));
        if (game == nullptr) {
            Reply(id, QJsonValue::Null);  // a file of no game: nothing to say about it
            return;
        }
        Reply(id, route.Run(*this, *game, params));
        return;
    }
    Error(id, protocol::kMethodNotFound, "no method " + method);
}

void LspServer::Notification(const QString& method, const Params& params) {
    // Tested before the state check, so exit is taken even before initialize or after shutdown.
    if (method == "exit") {
        exit_ = true;
        return;
    }
    if (!initialized_ || shutdown_) return;
    if (method == "textDocument/didOpen") {
        Opened(params);
    } else if (method == "textDocument/didChange") {
        Changed(params);
    } else if (method == "textDocument/didSave") {
        Saved(params);
    } else if (method == "textDocument/didClose") {
        Closed(params);
    }
    // "initialized", "$/cancelRequest", settings and the rest need nothing.
}

QJsonObject LspServer::Initialize(const Params& params) {
    initialized_ = true;
    // The workspace is the game folder at or above the root the client gives.
    QString root;
    // A null rootUri is not a string and falls through to rootPath. A URI that is no local file
    // leaves the root empty, and root_ stays unset.
    if (params.value("rootUri").isString()) {
        root = QUrl(params.value("rootUri").toString()).toLocalFile();
    } else if (params.value("rootPath").isString()) {
        root = params.value("rootPath").toString();
    }
    // GameOf starts at the folder that holds the given file, so a file name is added: /g/SYSCFG
    // starts the search at /g, while /g alone would start at /.
    if (!root.isEmpty()) root_ = GameSession::GameOf(std::filesystem::path(root.toStdString()) / "SYSCFG");
    // These promises bind other code: full sync matches Changed, which refuses ranges, and UTF-16
    // matches the positions LineMap counts.
    const QJsonObject capabilities{
        {"positionEncoding", "utf-16"},
        {"textDocumentSync",
         QJsonObject{
             {"openClose", true}, {"change", protocol::kSyncFull}, {"save", QJsonObject{{"includeText", false}}}}},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"hoverProvider", true},
        {"documentSymbolProvider", true},
        {"completionProvider", QJsonObject{{"triggerCharacters", QJsonArray{"<", "-", "+", "#", "@", ">", " "}}}},
    };
    return QJsonObject{{"capabilities", capabilities},
                       {"serverInfo", QJsonObject{{"name", kServerName}, {"version", VARNELO_VERSION}}}};
}

// Finds the game anew from the path and makes its session on first use. Sessions are held by
// pointer, so one stays put while games_ grows. Each keeps a reference to docs_, so the store must
// live as long as they do.
GameSession* LspServer::GameFor(const std::filesystem::path& path) {
    std::optional<std::filesystem::path> dir = GameSession::GameOf(path);
    if (!dir) return nullptr;
    auto& game = games_[*dir];
    if (!game) game = std::make_unique<GameSession>(*dir, docs_);
    return game.get();
}

void LspServer::Touch(const std::filesystem::path& path, const std::string& uri) {
    if (GameSession* game = GameFor(path)) {
        // Dirty asks the next Flush for a lint; Touched makes sure this URI gets an answer even if
        // its findings stay the same.
        game->Dirty = true;
        game->Touched.insert(uri);
    } else {
        Log(protocol::kLogInfo,
            QString::fromStdString(path.string()) + " is in no game folder (none above it holds SYSCFG)");
    }
}

void LspServer::Opened(const Params& params) {
    const QJsonObject doc = ObjectAt(params, "textDocument");
    const QString uri = StringAt(doc, "uri");
    const std::filesystem::path path = PathOfUri(uri);
    const QJsonValue version = doc.value("version");
    // A missing version counts as 0. A missing text throws before Open is called, so a bad message
    // leaves the store as it was.
    docs_.Open(uri.toStdString(), path, version.toInt(0), StringAt(doc, "text").toStdString());
    Touch(path, uri.toStdString());
}

void LspServer::Changed(const Params& params) {
    const QJsonObject id = ObjectAt(params, "textDocument");
    const std::filesystem::path path = PathOfUri(StringAt(id, "uri"));
    const QJsonValue changes = params.value("contentChanges");
    if (!changes.isArray() || changes.toArray().isEmpty())
        throw BadParams{"'contentChanges' must be a non-empty array"};
    // Whole texts only (the sync kind offered): the last one is the text now.
    const QJsonValue last = changes.toArray().last();
    if (!last.isObject() || last.toObject().contains("range")) throw BadParams{"only whole-text changes are taken"};
    const QString text = StringAt(last.toObject(), "text");
    Document* doc = docs_.Find(path);
    if (doc == nullptr) {
        // A change to a file that is not in the store is taken as its opening, since the whole
        // text is at hand.
        docs_.Open(StringAt(id, "uri").toStdString(), path, id.value("version").toInt(0), text.toStdString());
    } else {
        // The old text goes before the new one is made: one text is held at a time.
        const int version = id.value("version").toInt(doc->Version());
        doc->Replace(version, std::string());
        doc->Replace(version, text.toStdString());
    }
    Touch(path, StringAt(id, "uri").toStdString());
}

void LspServer::Saved(const Params& params) {
    const QString uri = StringAt(ObjectAt(params, "textDocument"), "uri");
    // A save brings no text with it, but the file on disk has changed, so the game is linted
    // again.
    Touch(PathOfUri(uri), uri.toStdString());
}

void LspServer::Closed(const Params& params) {
    const QString uri = StringAt(ObjectAt(params, "textDocument"), "uri");
    const std::filesystem::path path = PathOfUri(uri);
    // The document goes before the next lint, which then reads the file from disk.
    docs_.Close(path);
    Touch(path, uri.toStdString());
}

// Lints each dirty game once, however many changes came since the last call. A failure in one game
// is logged and the others still get their turn.
void LspServer::Flush() {
    for (auto& [dir, game] : games_) {
        if (!game->Dirty) continue;
        // Cleared before the work, so a game whose lint throws is not tried again at each Flush
        // but waits for the next Touch.
        game->Dirty = false;
        try {
            Publish(*game);
        } catch (const std::exception& fault) {
            Log(protocol::kLogError,
                QString("linting %1 failed: %2")
                    .arg(QString::fromStdString(dir.string()), QString::fromLocal8Bit(fault.what())));
        }
    }
}

// Sends only what differs from the last round. If A and B had findings and now just A has the same
// ones, A is skipped, B gets an empty list and Published keeps A alone.
void LspServer::Publish(GameSession& game) {
    std::map<std::string, QJsonArray> now = Diagnostics(game);
    // Files that had findings and have none now are cleared.
    for (const auto& [uri, old] : game.Published) now.try_emplace(uri);
    for (const std::string& uri : game.Touched) now.try_emplace(uri);
    for (auto& [uri, diagnostics] : now) {
        const auto before = game.Published.find(uri);
        const bool same = before != game.Published.end() && before->second == diagnostics;
        if (same && !game.Touched.contains(uri)) continue;
        QJsonObject params{{"uri", QString::fromStdString(uri)}, {"diagnostics", diagnostics}};
        // The version tells the client which text the findings belong to; a file that is not open
        // has none.
        if (const Document* doc = docs_.Find(PathOfUri(QString::fromStdString(uri))))
            params["version"] = doc->Version();
        send_(QJsonObject{{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", params}});
    }
    // This comes after the sending, so if Diagnostics throws, the touched URIs are kept for the
    // next round.
    game.Touched.clear();
    // The old findings were needed for the comparison until here. Empty lists are not kept, so a
    // cleared file is not sent again unless it is touched.
    game.Published.clear();
    for (auto& [uri, diagnostics] : now)
        if (!diagnostics.isEmpty()) game.Published.emplace(uri, std::move(diagnostics));
}

}  // namespace vrtool::lsp
