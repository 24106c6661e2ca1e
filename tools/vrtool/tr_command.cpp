// vrtool tr: the translation tools. "extract" writes a PO template of every
// text a game shows; "check" compares a translation with the game.

#include "common/platform/atomic_file.h"
#include "common/platform/sjis.h"
#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/tr/game_texts.h"
#include "tools/vrtool/tr/pot_writer.h"
#include "tools/vrtool/tr/tr_check.h"

#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

constexpr const char* kCommand = "tr";

// CommandLine does the parsing here; what remains is the way from folder to texts to a single PO
// string, which is written last.
int Extract(const Args& args) {
    CommandLine line(kCommand);
    line.AddValue("o");
    // A value from Parse is an exit status and ends the command at once; no value means carry on.
    if (auto done = line.Parse(args)) return *done;
    // Having no folder and having two fail alike, and taking element 0 below relies on this check.
    if (line.Positional().size() != 1) return FailUsage(kCommand, "usage: vrtool tr extract GAME_DIR [-o FILE.pot]");
    const std::string& dir = line.Positional()[0];
    // An empty name selects standard output further down.
    const std::string output = line.Has("o") ? line.Value("o") : std::string();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return FailUsage(kCommand, dir + ": no such game folder");
    const lint::GameFolder game(dir);
    std::vector<std::string> skipped;
    const std::vector<tr::GameText> texts = tr::ReadGameTexts(game, skipped);
    for (const std::string& place : skipped) {
        std::cerr << place << ": warning: the text is not valid Shift_JIS and is left out\n";
    }
    // AppName is held in Shift_JIS and has to be converted; a game without a config is titled by
    // its folder name instead.
    const std::string title =
        game.HasConfig() ? vr::sjis::ToUtf8(game.Config().AppName) : game.Dir().filename().string();
    const std::string pot = tr::WritePot(texts, title);
    if (output.empty()) {
        std::cout << pot;
        return std::cout.good() ? kExitOk : Fail(kCommand, "cannot write the template to standard output");
    }
    if (!vr::WriteFileAtomically(output, pot)) return Fail(kCommand, "cannot write " + output);
    return kExitOk;
}

}  // namespace

// `rest` drops the subcommand, so `extract DIR -o x.pot` reaches Extract as `DIR -o x.pot`.
int RunTr(const Args& args) {
    if (args.empty()) return FailUsage(kCommand, "usage: vrtool tr extract|check ...");
    const Args rest(args.begin() + 1, args.end());
    if (args[0] == "extract") return Extract(rest);
    if (args[0] == "check") return tr::RunCheck(rest, std::cout);
    return FailUsage(kCommand, "unknown tr command '" + args[0] + "'");
}

}  // namespace vrtool
