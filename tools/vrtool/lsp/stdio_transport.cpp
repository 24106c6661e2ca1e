/*
 * Carries messages between two file descriptors and one LspServer. Bytes read go into a
 * FrameReader, which gives back message bodies or faults; a body is parsed as JSON and handed to
 * the server, whose own messages come back through a callback that frames and writes them. A
 * failed write is remembered in a flag the callback shares with the read loop, which then ends.
 * The frames a read completes are handled before the server is flushed.
 */
#include "tools/vrtool/lsp/stdio_transport.h"

#include "tools/vrtool/lsp/frame_reader.h"
#include "tools/vrtool/lsp/lsp_server.h"
#include "tools/vrtool/lsp/protocol.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace vrtool::lsp {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr int kEndedWithoutExit = 1;

// One write may take only part of the bytes, so what was taken is cut off the front until nothing
// is left. An interrupted write is tried again; any other failure gives false.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The timeout of 0 makes this a look, not a wait. A closed input also counts as input, so the next
// read meets the end.
bool HasInput(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace

int Serve(int in, int out) {
    // A client that goes away must end the server, not kill it mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    bool writable = true;
    LspServer server([&](const QJsonObject& message) {
        if (!writable) return;
        const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
        const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        writable = WriteAll(out, header) &&
                   WriteAll(out, std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    });
    FrameReader reader;
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // What the last messages changed is still told: the client may
            // have closed only its end of the input.
            server.Flush();
            return kEndedWithoutExit;
        }
        reader.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        while (auto frame = reader.Next()) {
            if (const auto* fault = std::get_if<FrameFault>(&*frame)) {
                server.Log(protocol::kLogError, QString::fromStdString(fault->Message));
                continue;
            }
            std::string body = std::move(std::get<std::string>(*frame));
            QJsonParseError error{};
            const QJsonDocument json = QJsonDocument::fromJson(
                QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
            // The document holds its own copy: a large text is not kept twice.
            std::string().swap(body);
            if (error.error != QJsonParseError::NoError || !json.isObject()) {
                server.RejectBody(error.error != QJsonParseError::NoError ? "invalid JSON: " + error.errorString()
                                                                          : "a message must be a JSON object");
                continue;
            }
            server.Handle(json.object());
            if (server.ExitRequested()) return server.ExitCode();
        }
        // Tested once the frames of this read are handled: with no one left to write to, further
        // reading is useless.
        if (!writable) return kEndedWithoutExit;
        if (!HasInput(in)) server.Flush();
    }
}

}  // namespace vrtool::lsp
