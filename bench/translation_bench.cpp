// Translations: reading a PO file of 50 000 entries against msgfmt
// compiling the same file, and the lookups that showing a message makes.

#include "common/platform/sjis.h"
#include "engine/translation/catalog.h"
#include "engine/translation/message_lookup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 50000;

std::string Id(int n) { return "テキスト番号" + std::to_string(n) + "の台詞です。\n二行目はここまで。"; }

// A translation as translators have them: comments, references, two-line
// Japanese texts, English translations.
const std::filesystem::path& LargePo() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "varnelo-bench-50000.po";
        std::ofstream out(path, std::ios::binary);
        out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Language: en\\n\"\n";
        for (int n = 0; n < kEntries; ++n) {
            out << "\n#. speaker: ミオ\n#: script/s" << n / 1000 << ".txt:" << n % 1000 + 1
                << "\nmsgid \"\"\n\"テキスト番号" << n
                << "の台詞です。\\n\"\n\"二行目はここまで。\"\nmsgstr \"\"\n\"Line number " << n
                << " of the dialogue.\\n\"\n\"The second line ends here.\"\n";
        }
        return path;
    }();
    return file;
}

void BM_LoadPo50000(benchmark::State& state) {
    const auto& file = LargePo();
    for (auto _ : state) {
        std::vector<vr::tr::PoProblem> problems;
        auto catalog = vr::tr::Catalog::Load(file, problems);
        if (!catalog || catalog->Size() != kEntries) state.SkipWithError("the PO file was not read");
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(BM_LoadPo50000)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the goal compares with: msgfmt compiling the same file to a .mo.
void BM_MsgfmtCompile50000(benchmark::State& state) {
    const auto& file = LargePo();
    const std::string mo = (std::filesystem::temp_directory_path() / "varnelo-bench-50000.mo").string();
    const std::string command = "msgfmt -o '" + mo + "' '" + file.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("msgfmt failed (is gettext installed?)");
    }
}
BENCHMARK(BM_MsgfmtCompile50000)->Unit(benchmark::kMillisecond)->Iterations(5);

const vr::tr::Catalog& LargeCatalog() {
    static const vr::tr::Catalog catalog = [] {
        std::vector<vr::tr::PoProblem> problems;
        return vr::tr::Catalog::Load(LargePo(), problems).value_or(vr::tr::Catalog());
    }();
    return catalog;
}

// One text looked up by its Shift_JIS bytes, as a speaker or a caption is.
void BM_LookUpOneOf50000(benchmark::State& state) {
    const auto& catalog = LargeCatalog();
    std::vector<std::string> keys;
    for (int n = 0; n < kEntries; n += 97) keys.push_back(vr::sjis::FromUtf8(Id(n)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog.Find(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_LookUpOneOf50000);

// A two-line message, found whole at the first try.
void BM_TranslateMessage(benchmark::State& state) {
    const auto& catalog = LargeCatalog();
    const std::string id = vr::sjis::FromUtf8(Id(31337));
    const std::vector<std::string> lines{id.substr(0, id.find('\n')), id.substr(id.find('\n') + 1)};
    for (auto _ : state) benchmark::DoNotOptimize(vr::tr::TranslateMessage(catalog, lines));
}
BENCHMARK(BM_TranslateMessage);

}  // namespace
