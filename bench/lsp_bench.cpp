// vrtool lsp after a keystroke in a 1 MB script: the editor's whole text
// arrives (didChange), then the server lints the game and publishes the
// diagnostics, as it does once its input is idle. The script is Shift_JIS
// on disk and UTF-8 in the editor, with text, choices, branches, jumps,
// flags and conditions in its sections.

#include "common/platform/sjis.h"
#include "tools/vrtool/lsp/lsp_server.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QUrl>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kScriptBytes = 1 << 20;

std::string MakeScript() {
    const std::string text = "灯台守は、夜のうちに通り過ぎてゆく船を、一隻ずつ数えていた。「表示」の能力もソ連も。";
    std::string utf8;
    std::size_t sjisBytes = 0;
    for (int i = 0; sjisBytes < kScriptBytes; ++i) {
        const std::string n = std::to_string(i);
        std::string section = "**s" + n + "\n";
        switch (i % 4) {
            case 0:
                section +=
                    "++set f" + std::to_string(i % 9000) + " = f1 + 1\n++if f1 == 2\n" + text + "\n++endif\n>>\n";
                break;
            case 1:
                section += "<<select 左 右\n>>s" + std::to_string(i + 1) + "\n>>s" + std::to_string(i + 2) + "\n";
                break;
            case 2: section += "--stop\n++jump s" + std::to_string(i + 1) + "\n"; break;
            default: section += text + "\n>>\n"; break;
        }
        utf8 += section;
        sjisBytes += vr::sjis::FromUtf8(section).size();
    }
    return utf8 + "**end\n++end\n";
}

void BM_LspDiagnosticsAfterAChange(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "varnelo-lsp-bench";
    std::filesystem::create_directories(dir / "script");
    std::ofstream(dir / "SYSCFG.TXT") << "ScriptPath=\\script\r\nStartUpFile=big\r\nStartUpTag=s0\r\n";
    const std::string utf8 = MakeScript();
    const std::string sjis = vr::sjis::FromUtf8(utf8);
    std::ofstream(dir / "script" / "big.txt", std::ios::binary) << sjis;
    const QString uri = QUrl::fromLocalFile(QString::fromStdString((dir / "script" / "big.txt").string())).toString();

    std::size_t published = 0;
    vrtool::lsp::LspServer server(
        [&](const QJsonObject& m) { published += m.value("method") == "textDocument/publishDiagnostics"; });
    server.Handle(QJsonObject{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", QJsonObject{}}});
    server.Handle(QJsonObject{
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didOpen"},
        {"params", QJsonObject{{"textDocument",
                                QJsonObject{{"uri", uri}, {"version", 1}, {"text", QString::fromStdString(utf8)}}}}}});
    server.Flush();
    const std::size_t heldBefore = mallinfo2().uordblks;
    int version = 1;
    // Two texts in turn, one with an error typed into its middle, so that
    // every change publishes.
    std::string edited = utf8;
    edited.insert(edited.size() / 2, "\n++jump nowhere\n");
    const QString texts[] = {QString::fromStdString(edited), QString::fromStdString(utf8)};
    for (auto _ : state) {
        ++version;
        server.Handle(QJsonObject{
            {"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", version}}},
                                   {"contentChanges", QJsonArray{QJsonObject{{"text", texts[version % 2]}}}}}}});
        server.Flush();
    }
    state.counters["script_bytes"] = static_cast<double>(sjis.size());
    state.counters["published"] = static_cast<double>(published);
    // What the server holds between changes, beside the script's size.
    state.counters["held_per_script_byte"] =
        static_cast<double>(mallinfo2().uordblks) / static_cast<double>(sjis.size());
    state.counters["held_growth_bytes"] = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heldBefore);
}
BENCHMARK(BM_LspDiagnosticsAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace
