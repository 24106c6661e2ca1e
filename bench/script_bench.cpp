// Script container, section index and interpreter tick costs.

#include "common/platform/clock.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/TVrScript.h"

#include <benchmark/benchmark.h>

namespace {

vr::StringList ManySections(int count) {
    vr::StringList lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("**sec" + std::to_string(i) + " arg");
        lines.push_back("message line of section " + std::to_string(i));
        lines.push_back(">>");
    }
    return lines;
}

void BM_MakeIndexTable10000Sections(benchmark::State& state) {
    vr::TVrScript script;
    script.ScriptLines = ManySections(10000);
    for (auto _ : state) {
        script.MakeIndexTable();
        benchmark::DoNotOptimize(script.SectionCount);
    }
}
BENCHMARK(BM_MakeIndexTable10000Sections);

void BM_DecodeBin30000Lines(benchmark::State& state) {
    const std::string bytes = vr::TVrBinIO::EncodeBIN(ManySections(10000));
    vr::StringList lines;
    for (auto _ : state) {
        vr::TVrBinIO::DecodeBIN(bytes, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeBin30000Lines);

}  // namespace

namespace {

// A section of 20 lines mixing flag commands, a condition, choice marks, a
// sound command, a random draw, comments and message lines, ending in a
// choice with its two branches.
vr::StringList MixedSection() {
    return {
        "**bench",
        "++set f1 = f1 + 1",
        "++set f2 = f1 * 3",
        "++if f1 > 0",
        "message line one",
        "++else",
        "message line two",
        "++endif",
        "<<show_sel f1",
        "<<show_sel 1",
        "--se click",
        "++random f3 6",
        "\x83\x65\x83\x4c\x83\x58\x83\x67 text",
        "message three ;comment",
        "; a comment line",
        "++set f4 = cl_Red",
        "++if f4 == 255",
        "message four",
        "++endif",
        "<<select Yes No",
        ">>yes",
        "**yes",
        "**no",
    };
}

void BM_TickMixedSection20Lines(benchmark::State& state) {
    vr::ManualTickClock clock;
    vr::InstallClock(&clock);
    vr::TVrScript script;
    script.ScriptLines = MixedSection();
    script.MakeIndexTable();
    script.InitScriptSystem(true);
    for (auto _ : state) {
        script.NextTag = "bench";
        script.SectionIndex = 0;
        script.Choices.SelectMode = 0;
        script.InitSelectShowList();
        benchmark::DoNotOptimize(script.ScriptLoop(nullptr, nullptr));
    }
    vr::InstallClock(nullptr);
}
BENCHMARK(BM_TickMixedSection20Lines);

void BM_LookUpLastOf10000Sections(benchmark::State& state) {
    vr::TVrScript script;
    script.ScriptLines = ManySections(10000);
    script.MakeIndexTable();
    vr::tagSCRIPTDATA record{};
    for (auto _ : state) {
        script.SectionIndex = 0;
        benchmark::DoNotOptimize(script.GetScriptOffset("sec9999", record));
    }
}
BENCHMARK(BM_LookUpLastOf10000Sections);

}  // namespace
