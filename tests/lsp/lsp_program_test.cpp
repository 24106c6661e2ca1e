// The real "vrtool lsp" on standard input and output: framing, a session
// from initialize to exit, and broken input in between.

#include "common/platform/sjis.h"
#include "tests/lsp/lsp_client.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <string>
#include <vector>

namespace {

// The length is taken from the UTF-8 bytes of the compact JSON, since the program counts bytes on
// its input.
std::string Framed(const QJsonObject& message) {
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body.toStdString();
}

// Splits the program's whole output back into messages. Text between frames is passed over, and a
// body that is no JSON object comes out as an empty object.
std::vector<QJsonObject> Unframe(const std::string& out) {
    std::vector<QJsonObject> messages;
    std::size_t at = 0;
    while ((at = out.find("Content-Length: ", at)) != std::string::npos) {
        // The body starts 4 bytes past the start of the blank line's \r\n\r\n. The field name with
        // its colon and space is 16 characters, and stoul stops at the first character that is no
        // digit.
        const std::size_t body = out.find("\r\n\r\n", at) + 4;
        const std::size_t length = std::stoul(out.substr(at + 16));
        messages.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(out.substr(body, length))).object());
        // Going on behind the body keeps a body that itself contains the field name from being
        // taken for a frame.
        at = body + length;
    }
    return messages;
}

TEST(LspProgram, ASessionOverStandardInputWithBrokenFramesInIt) {
    vrtest::TempDir dir;
    // The temporary folder needs a configuration and a start-up script, so that the opened file
    // belongs to a game.
    dir.Write("game/SYSCFG.TXT", "ScriptPath=\\script\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n");
    const auto opn = dir.Write("game/script/opn.txt", "**s1\r\n++end\r\n");
    std::string in;
    in += Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", QJsonObject{}}});
    in += "Content-Length: nine\r\n\r\n";  // a broken header
    in += "Content-Length: 3\r\n\r\n{x}";  // a body that is no JSON
    in += Framed({{"jsonrpc", "2.0"},
                  {"method", "textDocument/didOpen"},
                  {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", vrtest::FileUri(opn)},
                                                                      {"version", 1},
                                                                      {"text", "**s1\n++jump gone\n"}}}}}});
    in += Framed({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}});
    in += Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
    dir.Write("in", in);
    // The shell connects the file to standard input, so the program sees all messages at once and
    // then the end of input.
    const vrtest::ToolResult result = vrtest::Vrtool("lsp --stdio < '" + (dir / "in").string() + "'", dir);
    // Status 0 is right because the shutdown request came before the exit notification.
    EXPECT_EQ(result.status, 0) << result.err;
    const auto messages = Unframe(result.out);
    // Each message becomes one short label in order of arrival, so a single comparison checks the
    // content, the number and the order of the answers.
    std::vector<QString> seen;
    for (const QJsonObject& m : messages) {
        if (m.contains("id") && m.contains("result")) seen.push_back("result " + QString::number(m["id"].toInt()));
        if (m.contains("error")) seen.push_back("error " + QString::number(m["error"].toObject()["code"].toInt()));
        if (m["method"] == "window/logMessage") seen.push_back("log");
        if (m["method"] == "textDocument/publishDiagnostics") {
            const QJsonArray d = m["params"].toObject()["diagnostics"].toArray();
            // The label carries the code of the first finding, or nothing after the space when the
            // list is empty.
            seen.push_back("diagnostics " + (d.isEmpty() ? QString() : d[0].toObject()["code"].toString()));
        }
    }
    // The whole input arrives at once: the lint runs when it is used up,
    // after the shutdown's answer.
    EXPECT_EQ(seen, (std::vector<QString>{"result 1", "log", "error -32700", "result 2"}));
}

// The same opened text as in the session above, but with no shutdown or exit behind it, so the
// lint gets its turn before the server stops.
TEST(LspProgram, DiagnosticsComeOnceTheInputIsIdleAndEndOfInputEndsTheServer) {
    vrtest::TempDir dir;
    dir.Write("game/SYSCFG.TXT", "ScriptPath=\\script\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n");
    const auto opn = dir.Write("game/script/opn.txt", "**s1\r\n++end\r\n");
    std::string in;
    in += Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", QJsonObject{}}});
    in += Framed({{"jsonrpc", "2.0"},
                  {"method", "textDocument/didOpen"},
                  {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", vrtest::FileUri(opn)},
                                                                      {"version", 1},
                                                                      {"text", "**s1\n++jump gone\n"}}}}}});
    dir.Write("in", in);
    // No exit: the input's end stops the server with status 1.
    const vrtest::ToolResult result = vrtest::Vrtool("lsp < '" + (dir / "in").string() + "'", dir);
    // The protocol asks for status 1 when a server ends without a shutdown request before it.
    EXPECT_EQ(result.status, 1);
    const auto messages = Unframe(result.out);
    // One message is the answer to initialize and the other the diagnostics, so index 1 below is
    // the published list.
    ASSERT_EQ(messages.size(), 2u) << result.out;
    const QJsonArray d = messages[1]["params"].toObject()["diagnostics"].toArray();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].toObject()["code"].toString(), "unknown-target");
    // An option the program does not take ends it with status 2, which differs from the 1 of an
    // ended session.
    EXPECT_EQ(vrtest::Vrtool("lsp --tcp", dir).status, 2);
}

}  // namespace
