// vrtool lint over a large game: one GCS script of about 10 MB with 115 000
// sections (text, choices, branches, jumps, flags and conditions), read,
// indexed and checked from its start-up section.

#include "common/platform/sjis.h"
#include "engine/script/core/TVrBinIO.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A multiple of 5, so the last section (114999) falls in case 4, the one that ends the script.
constexpr int kSections = 115000;

// `text` is the message line of every section: ASCII or Shift_JIS.
std::filesystem::path MakeGame(const std::string& folder, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir / "script");
    std::ofstream(dir / "SYSCFG.TXT") << "ScriptPath=\\script\r\nStartUpFile=big\r\nStartUpTag=s0\r\n";
    vr::StringList lines;
    for (int i = 0; i < kSections; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("**s" + n);
        switch (i % 5) {
            case 0:
                lines.push_back("++set f" + std::to_string(i % 9000) + " = f1 + " + n);
                lines.push_back("++if f1 == " + n);
                lines.push_back(text);
                lines.push_back("++else");
                lines.push_back(text);
                lines.push_back("++endif");
                lines.push_back(">>");
                break;
            case 1:
                lines.push_back("<<select Left Right");
                lines.push_back(">>s" + std::to_string(i + 1));
                lines.push_back(">>s" + std::to_string(i + 2));
                break;
            case 4:
                lines.push_back(text);
                lines.push_back(text);
                lines.push_back(i + 1 < kSections ? "++jump s" + std::to_string(i + 1) : "++end");
                break;
            default:
                lines.push_back(text);
                lines.push_back(i + 1 < kSections ? ">>" : "++end");
                break;
        }
    }
    vr::TVrBinIO().GCSSaveFile(lines, dir / "script" / "big.GCS");
    return dir;
}

// Bytes of the unpacked script's lines with their line ends, as a reader
// of the text would count them.
std::size_t LineBytes(const std::filesystem::path& dir) {
    vr::TextLines lines;
    vr::TVrBinIO().GCSLoadFile(lines, dir / "script" / "big.GCS");
    std::size_t bytes = 0;
    for (std::string_view line : lines) bytes += line.size() + 2;
    return bytes;
}

void LintGame(benchmark::State& state, const std::filesystem::path& dir) {
    const std::size_t lineBytes = LineBytes(dir);
    std::size_t findings = 0;
    for (auto _ : state) {
        const vrtool::lint::GameFolder game(dir);
        vrtool::lint::Report report;
        vrtool::lint::Linter linter(game, report);
        linter.Run();
        findings = report.Count(vrtool::lint::Severity::kError) + report.Count(vrtool::lint::Severity::kWarning);
        benchmark::DoNotOptimize(findings);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "script" / "big.GCS"));
    state.counters["line_bytes"] = static_cast<double>(lineBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lineBytes));
    state.counters["findings"] = static_cast<double>(findings);
}
void BM_LintLargeGame(benchmark::State& state) {
    static const std::filesystem::path dir =
        MakeGame("varnelo-lint-bench", "The lighthouse keeper counted the ships that passed in the night, one by one.");
    LintGame(state, dir);
}
BENCHMARK(BM_LintLargeGame)->Unit(benchmark::kMillisecond);

// The same game told in Japanese: every message line is Shift_JIS, as in
// the games the linter is for, so the encoding check reads every line.
void BM_LintLargeShiftJisGame(benchmark::State& state) {
    static const std::filesystem::path dir = MakeGame(
        "varnelo-lint-bench-sjis",
        vr::sjis::FromUtf8("灯台守は、夜のうちに通り過ぎてゆく船を、一隻ずつ数えていた。「表示」の能力もソ連も。"));
    LintGame(state, dir);
}
BENCHMARK(BM_LintLargeShiftJisGame)->Unit(benchmark::kMillisecond);

}  // namespace
