// Script container, section index and interpreter tick costs.

#include "common/platform/clock.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/TVrScript.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

// Every operator new and delete of this program is counted, so that a
// benchmark can tell the most memory a call held at once (the heap peak).
// zlib's own few allocations (its state and window, about 40 KB) go to
// malloc and are not counted.
namespace heap {
std::size_t inUse = 0;
std::size_t peak = 0;
}  // namespace heap

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    heap::inUse += malloc_usable_size(p);
    heap::peak = std::max(heap::peak, heap::inUse);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    heap::inUse -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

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
    script.ScriptLines = vr::TextLines(ManySections(10000));
    for (auto _ : state) {
        script.MakeIndexTable();
        benchmark::DoNotOptimize(script.SectionCount);
    }
}
BENCHMARK(BM_MakeIndexTable10000Sections);

void BM_DecodeBin30000Lines(benchmark::State& state) {
    const std::string bytes = vr::TVrBinIO::EncodeBIN(ManySections(10000));
    vr::TextLines lines;
    for (auto _ : state) {
        // Decoding works in place, so each round decodes a copy.
        vr::TVrBinIO::DecodeBIN(bytes, lines);
        benchmark::DoNotOptimize(lines.size());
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
    script.ScriptLines = vr::TextLines(MixedSection());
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
    script.ScriptLines = vr::TextLines(ManySections(10000));
    script.MakeIndexTable();
    vr::tagSCRIPTDATA record{};
    for (auto _ : state) {
        script.SectionIndex = 0;
        benchmark::DoNotOptimize(script.GetScriptOffset("sec9999", record));
    }
}
BENCHMARK(BM_LookUpLastOf10000Sections);

}  // namespace

namespace {

// A long game's script: 115 000 sections of Shift_JIS narration (random
// kana and kanji, so that it packs about as well as real text does) with
// flags, branches, choices and jumps; about 17 MB of lines.
constexpr int kLargeSections = 115000;

std::string Narration(std::mt19937& random, int chars) {
    std::string text;
    for (int i = 0; i < chars; ++i) {
        if (random() % 4 == 0) {  // hiragana 0x829F..0x82F1
            text += static_cast<char>(0x82);
            text += static_cast<char>(0x9F + random() % 0x52);
        } else {  // first-level kanji, lead 0x88..0x97
            text += static_cast<char>(0x88 + random() % 0x10);
            text += static_cast<char>(0x9F + random() % 0x5D);
        }
    }
    return text;
}

const std::filesystem::path& LargeGcs() {
    static const std::filesystem::path file = [] {
        const auto dir = std::filesystem::temp_directory_path() / "varnelo-script-bench";
        std::filesystem::create_directories(dir);
        std::mt19937 random(7);
        vr::StringList lines;
        for (int i = 0; i < kLargeSections; ++i) {
            const std::string n = std::to_string(i);
            lines.push_back("**s" + n + " ;" + Narration(random, 4));
            if (i % 3 == 0) lines.push_back("++set f" + std::to_string(i % 9000) + " = f1 + " + n);
            if (i % 7 == 0) lines.push_back("<<select \x82\xCD\x82\xA2 \x82\xA2\x82\xA2\x82\xA6");
            lines.push_back(Narration(random, 20));
            lines.push_back(Narration(random, 18) + " ;" + Narration(random, 3));
            lines.push_back(i + 1 < kLargeSections ? ">>" : "++end");
        }
        vr::TVrBinIO().GCSSaveFile(lines, dir / "big.GCS");
        return dir / "big.GCS";
    }();
    return file;
}

// The reference: what gzip -dc does with the same file, without the output.
void BM_GunzipLargeGcs(benchmark::State& state) {
    const std::string path = LargeGcs().string();
    std::vector<char> buffer(1 << 20);
    std::int64_t total = 0;
    for (auto _ : state) {
        gzFile in = gzopen(path.c_str(), "rb");
        total = 0;
        for (int n; (n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;) total += n;
        gzclose(in);
        benchmark::DoNotOptimize(total);
    }
    state.counters["packed"] = static_cast<double>(std::filesystem::file_size(LargeGcs()));
    state.counters["unpacked"] = static_cast<double>(total);
}
BENCHMARK(BM_GunzipLargeGcs)->Unit(benchmark::kMillisecond);

// Loading and indexing that script as a game does when it changes scripts.
void BM_LoadLargeGcs(benchmark::State& state) {
    vr::ScriptCore script;
    script.GameConfig.ScriptPath = LargeGcs().parent_path().string();
    for (auto _ : state) {
        if (!script.LoadScriptFile("big.GCS")) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(script.SectionCount);
    }
    state.counters["sections"] = static_cast<double>(script.SectionCount);
}
BENCHMARK(BM_LoadLargeGcs)->Unit(benchmark::kMillisecond);

// The most heap a first load of that script holds at once, beyond what was
// held before it, against the size of the unpacked script; and what it
// keeps afterwards (the lines and the index).
void BM_LoadLargeGcsHeapPeak(benchmark::State& state) {
    const auto dir = LargeGcs().parent_path().string();
    std::size_t peak = 0, kept = 0;
    for (auto _ : state) {
        vr::ScriptCore script;
        script.GameConfig.ScriptPath = dir;
        const std::size_t before = heap::inUse;
        heap::peak = before;
        if (!script.LoadScriptFile("big.GCS")) state.SkipWithError("not loaded");
        peak = heap::peak - before;
        kept = heap::inUse - before;
    }
    std::size_t unpacked = 0;
    gzFile in = gzopen(LargeGcs().string().c_str(), "rb");
    std::vector<char> buffer(1 << 20);
    for (int n; (n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
        unpacked += static_cast<std::size_t>(n);
    gzclose(in);
    state.counters["unpacked_MB"] = static_cast<double>(unpacked) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
    state.counters["peak_x_unpacked"] = static_cast<double>(peak) / static_cast<double>(unpacked);
}
BENCHMARK(BM_LoadLargeGcsHeapPeak)->Unit(benchmark::kMillisecond)->Iterations(3);

// The hostile end of the unpacked limit: a GCS of about 255 KB holding
// 64 M empty lines (256 MiB unpacked), whose line ends alone take 256 MiB.
// Its load is one GUI tick, which the input budget holds to 2 s and to
// 256 MiB + 16 bytes a file byte of memory; the heap peak is counted as in
// BM_LoadLargeGcsHeapPeak.
void BM_LoadGcsOfEmptyLinesToTheLimit(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "varnelo-script-bench";
    const auto file = dir / "empty.GCS";
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(dir);
        constexpr std::uint32_t kCount = (256u << 20) / 4 - 1;
        gzFile out = gzopen(file.c_str(), "wb9");
        const std::uint8_t head[4] = {kCount & 0xFF, (kCount >> 8) & 0xFF, (kCount >> 16) & 0xFF, kCount >> 24};
        gzwrite(out, head, 4);
        const std::vector<char> zeros(1 << 20);
        for (std::uint64_t left = std::uint64_t{kCount} * 4; left > 0; left -= std::min<std::uint64_t>(left, 1 << 20))
            gzwrite(out, zeros.data(), static_cast<unsigned>(std::min<std::uint64_t>(left, 1 << 20)));
        gzclose(out);
    }
    std::size_t peak = 0;
    for (auto _ : state) {
        vr::ScriptCore script;
        script.GameConfig.ScriptPath = dir.string();
        const std::size_t before = heap::inUse;
        heap::peak = before;
        if (!script.LoadScriptFile("empty.GCS")) state.SkipWithError("not loaded");
        peak = heap::peak - before;
    }
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e3;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_LoadGcsOfEmptyLinesToTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LookUpLastOf115000Sections(benchmark::State& state) {
    vr::ScriptCore script;
    script.GameConfig.ScriptPath = LargeGcs().parent_path().string();
    script.LoadScriptFile("big.GCS");
    const std::string last = "s" + std::to_string(kLargeSections - 1);
    vr::tagSCRIPTDATA record{};
    for (auto _ : state) {
        script.SectionIndex = 0;
        benchmark::DoNotOptimize(script.GetScriptOffset(last.c_str(), record));
    }
}
BENCHMARK(BM_LookUpLastOf115000Sections)->Unit(benchmark::kMicrosecond);

// A press tested against 10 000 rectangles when only the last one holds it:
// the whole chain is walked.
void BM_PressOnLastOf10000ClickPoints(benchmark::State& state) {
    vr::ScriptCore script;
    for (int i = 0; i < 10000; ++i) {
        // Narrow areas side by side along the top rows, the last at 9999.
        const std::string x = std::to_string(i);
        script.SetClickPointData((x + " 0 " + std::to_string(i + 1) + " 10 t" + x + " n" + x).c_str());
    }
    for (auto _ : state) {
        script.ClickPoints.ClickSensitive = true;
        script.CheckMouseDownClickPoint(9999, 5);
        benchmark::DoNotOptimize(script.NextTag);
    }
}
BENCHMARK(BM_PressOnLastOf10000ClickPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
