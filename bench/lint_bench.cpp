// vrtool lint over a large game: one GCS script of about 10 MB with 115 000
// sections (text, choices, branches, jumps, flags and conditions), read,
// indexed and checked from its start-up section.

#include "engine/script/core/TVrBinIO.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A multiple of 5, so the last section (114999) falls in case 4, the one that ends the script.
constexpr int kSections = 115000;

// Writes the game afresh in each run of the program and returns its folder.
std::filesystem::path MakeGame() {
    const auto dir = std::filesystem::temp_directory_path() / "varnelo-lint-bench";
    std::filesystem::create_directories(dir / "script");
    // The start-up file and tag must match big.GCS and section s0 below. The temporary stream
    // closes at the end of the statement, so the settings are on disk before the linter reads
    // them.
    std::ofstream(dir / "SYSCFG.TXT") << "ScriptPath=\\script\r\nStartUpFile=big\r\nStartUpTag=s0\r\n";
    vr::StringList lines;
    const std::string text = "The lighthouse keeper counted the ships that passed in the night, one by one.";
    for (int i = 0; i < kSections; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("**s" + n);
        switch (i % 5) {
            case 0:
                // i is a multiple of 5 here, so 1800 flags (f0, f5 ... f8995) are set again and
                // again, and f1 is read but not set.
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
                // One target for each choice, in order: s1 leads to s2 and s3. The last such
                // section is s114996, so both targets exist.
                lines.push_back(">>s" + std::to_string(i + 1));
                lines.push_back(">>s" + std::to_string(i + 2));
                break;
            case 4:
                lines.push_back(text);
                lines.push_back(text);
                // s4 jumps to s5; s114999 has no successor and ends instead.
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

void BM_LintLargeGame(benchmark::State& state) {
    // Static, because the library may call this function several times while settling the
    // iteration count.
    static const std::filesystem::path dir = MakeGame();
    std::size_t findings = 0;
    for (auto _ : state) {
        // Folder, report and linter are new in each iteration, so findings do not add up across
        // iterations.
        const vrtool::lint::GameFolder game(dir);
        vrtool::lint::Report report;
        vrtool::lint::Linter linter(game, report);
        linter.Run();
        findings = report.Count(vrtool::lint::Severity::kError) + report.Count(vrtool::lint::Severity::kWarning);
        benchmark::DoNotOptimize(findings);
    }
    // The size of the packed file on disk, not of the script lines.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "script" / "big.GCS"));
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LintLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace
