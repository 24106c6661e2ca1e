// Script container and section index costs.

#include "engine/script/TVrBinIO.h"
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
