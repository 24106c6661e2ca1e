// The language server on untrusted client input: the bytes are read as
// framed messages and every message is handled, as "vrtool lsp" handles its
// standard input. A small game under the temporary folder gives the
// requests something to open, lint and look up; seeds name its files as
// file:///tmp/varnelo-fuzz-lsp/game/...

#include "tools/vrtool/lsp/frame_reader.h"
#include "tools/vrtool/lsp/lsp_server.h"
#include "fuzz/fuzz_entry.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

void MakeGame() {
    const std::filesystem::path dir = "/tmp/varnelo-fuzz-lsp/game";
    std::filesystem::create_directories(dir / "script");
    std::filesystem::create_directories(dir / "grp");
    std::ofstream(dir / "SYSCFG.TXT")
        << "ScriptPath=\\script\r\nGraphicsPath=\\grp\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n";
    std::ofstream(dir / "script" / "opn.txt") << "**s1\r\n<<back bg\r\n>>nowait\r\n**s2\r\n++set f1 = 1\r\n++end\r\n";
    std::ofstream(dir / "grp" / "bg.bmp") << "BM";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = (MakeGame(), true);
    (void)made;
    std::size_t sent = 0;
    vrtool::lsp::LspServer server([&](const QJsonObject&) { ++sent; });
    vrtool::lsp::FrameReader reader;
    reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size));
    while (auto frame = reader.Next()) {
        if (const auto* body = std::get_if<std::string>(&*frame)) {
            QJsonParseError error{};
            const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(*body), &error);
            if (error.error == QJsonParseError::NoError && json.isObject()) {
                server.Handle(json.object());
            } else {
                server.RejectBody("invalid JSON");
            }
        } else {
            server.Log(1, "frame");
        }
        if (server.ExitRequested()) break;
    }
    server.Flush();
    return 0;
}
