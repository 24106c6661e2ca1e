// vrtool tr: the translation tools. "extract" writes a PO template of every
// text a game shows; "check" compares a translation with the game.

#include "common/platform/atomic_file.h"
#include "common/platform/sjis.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/tr/game_texts.h"
#include "tools/vrtool/tr/pot_writer.h"
#include "tools/vrtool/tr/tr_check.h"

#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

int Usage(const std::string& message) {
    std::cerr << "vrtool tr: " << message << " (see vrtool tr --help)\n";
    return kExitUsage;
}

// Arguments are read by hand, and the whole template is built in memory before anything is
// written, so a wrong argument or folder leaves an existing output file as it was.
int Extract(const Args& args) {
    std::string dir;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 >= args.size()) return Usage("-o needs a file name");
            // Steps past the value so that the loop does not take it for the game folder; with `-o
            // a.pot -o b.pot` the second name wins.
            output = args[++i];
        } else if (args[i].rfind("-", 0) == 0) {
            // The rfind from position 0 matches only a leading dash: `-x` ends here, while a
            // folder called `my-game` does not.
            return Usage("unknown option '" + args[i] + "'");
        } else if (dir.empty()) {
            dir = args[i];
        } else {
            return Usage("extract takes one game folder");
        }
    }
    if (dir.empty()) return Usage("usage: vrtool tr extract GAME_DIR [-o FILE.pot]");
    std::error_code ec;
    // Passing `ec` makes a failed lookup return false instead of throwing, so it ends in this
    // message too.
    if (!std::filesystem::is_directory(dir, ec)) return Usage(dir + ": no such game folder");
    const lint::GameFolder game(dir);
    std::vector<std::string> skipped;
    const std::vector<tr::GameText> texts = tr::ReadGameTexts(game, skipped);
    for (const std::string& place : skipped) {
        // Warnings go to standard error because standard output may be carrying the template; a
        // skipped text does not change the exit status.
        std::cerr << place << ": warning: the text is not valid Shift_JIS and is left out\n";
    }
    const std::string title =
        game.HasConfig() ? vr::sjis::ToUtf8(game.Config().AppName) : game.Dir().filename().string();
    const std::string pot = tr::WritePot(texts, title);
    if (output.empty()) {
        std::cout << pot;
        return std::cout.good() ? kExitOk : Fail("cannot write the template to standard output");
    }
    if (!vr::WriteFileAtomically(output, pot)) return Fail("cannot write " + output);
    return kExitOk;
}

}  // namespace

// The check for an empty list has to come first, since both `args[0]` and `args.begin() + 1` need
// an element.
int RunTr(const Args& args) {
    if (args.empty()) return Usage("usage: vrtool tr extract|check ...");
    const Args rest(args.begin() + 1, args.end());
    if (args[0] == "extract") return Extract(rest);
    if (args[0] == "check") return tr::RunCheck(rest, std::cout);
    return Usage("unknown tr command '" + args[0] + "'");
}

}  // namespace vrtool
