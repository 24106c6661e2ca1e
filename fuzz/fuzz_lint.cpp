// The linter on untrusted scripts: the input's lines become the start-up
// script of a game folder that holds nothing else, and every check runs.

#include "fuzz/fuzz_entry.h"
#include "tools/vrtool/lint/diagnostics.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/linter.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vrtool::lint::GameFolder game("/nonexistent-varnelo-game");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vr::TextLines lines;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    vrtool::lint::Report report;
    vrtool::lint::Linter linter(game, report);
    linter.AddScript("opn", std::move(lines));
    linter.Run();
    std::ostringstream out;
    report.PrintText(out);
    report.PrintJson(out);
    return 0;
}
