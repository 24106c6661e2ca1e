// vrtool: the authoring and test tool for Varnelo games.

#include "common/platform/leak_allowances.h"
#include "tools/vrtool/commands.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The libraries that keep memory until the process ends (leak_allowances.h).
extern "C" const char* __lsan_default_suppressions() { return vr::kLeakAllowances; }
// Keeps the leak checker from printing the list of matched suppressions when the program ends, so
// that a run's error output stays its own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vrtool {

namespace {

// One row a command: name, operands, summary and the function that runs it. The lookup, the
// general help and a command's own usage text are all read from here, so a new row is enough to
// make a command known to them. The help lists the rows in this order.
const Command kCommands[] = {
    {"pack", "IN OUT", "convert a script between TXT, BIN and GCS (by extension)", RunPack},
    {"unpack", "IN OUT", "the same as pack, e.g. unpack opn.gcs opn.txt", RunUnpack},
    {"image", "IN OUT [--gef-png] [--interlace]",
     "convert a picture between BMP, PNG, GGF and GEF (by extension); --gef-png writes a GEF with a PNG "
     "payload, --interlace an interlaced PNG",
     RunImage},
    {"run",
     "GAME_DIR [--start SCRIPT [SECTION]] [--input FILE] [--frames DIR] [--max-ticks N] [--flags] [--home DIR] [--seed "
     "N] "
     "[--strict] [--autosave] [--platform offscreen|wayland] [--lang LANG [--original]]",
     "play a game headless on virtual time with a scripted user (actions in FILE: click [X Y], rclick [X Y], "
     "move X Y, key NAME, choose N, wait MS, menu NAME, save N, load N, autoload N, answer yes|no, close, shot FILE, "
     "drag X Y, wheel N, toggle auto|skipread|hook) and "
     "print what happens, one event a line, with a \"warning FILE:LINE: ...\" line for each file the game names "
     "but lacks and each unknown command; exit status 2 for bad arguments or an unreadable input file, 3 with "
     "--strict when a warning was printed; --autosave makes the autosaves the player makes (off otherwise); "
     "--lang shows the game in the translation translations/LANG.po, --original prints the original lines too "
     "(\"original text ...\")",
     RunPlay},
    {"lint", "GAME_DIR [SCRIPT...] [--format text|json] [-W NAME] [-Wno-NAME] [--list]",
     "check a game's SYSCFG and every script it can reach (or only SCRIPT...) and print compiler-style "
     "diagnostics, sorted by file and line, and a summary; --list names the checks; exit status 1 when there "
     "are errors, 2 for bad arguments",
     RunLint},
    {"info", "GAME_DIR",
     "show a game's name, start-up script and section, folders, file counts, where its saves and settings are "
     "kept, and whether the fonts and the soundfont it needs are installed",
     RunInfo},
    {"graph", "GAME_DIR [-o FILE.svg|FILE.png|FILE.dot]",
     "draw the game's route map: sections as boxes grouped by script, \">>\", jumps, changesec and click "
     "points as arrows, choices labelled with their captions (and the \"if\" they stand in), timed choices' "
     "defaults in bold, unreachable sections grey, dead ends red; SVG and PNG through Graphviz's dot, DOT text "
     "without it (on standard output when no -o is given)",
     RunGraph},
    {"lsp", "[--stdio]",
     "a Language Server Protocol server on standard input and output for editors: lint diagnostics as you type, "
     "go to definition, references, hover, completion and the sections of a script (see docs/authoring.md)",
     RunLsp},
    {"tr", "extract GAME_DIR [-o FILE.pot] | check GAME_DIR FILE.po",
     "translations: extract writes a PO template of every text the game shows (messages, speakers, choices, "
     "click-point names, the title); check prints compiler-style diagnostics for a translation (untranslated and "
     "fuzzy entries, texts no longer in the game, texts that do not fit their place, choice lists whose lines "
     "change); exit status 1 when check finds errors, 2 for bad arguments",
     RunTr},
};

// Writes to the stream it is given, because help that was asked for belongs on standard output and
// help shown for a missing command on standard error.
void PrintHelp(std::ostream& out) {
    out << "usage: vrtool COMMAND ARGS...\n       vrtool --help | --version\n\ncommands:\n";
    for (const auto& command : kCommands) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    }
    out << "\nScript containers: .TXT (text lines, CR LF), .BIN (length-prefixed lines,\n"
           "comments removed), .GCS (BIN packed with gzip). Pictures: .BMP, .PNG, .GGF and\n"
           ".GEF (a BMP or PNG behind a small header). Extensions in any letter case.\n"
           "\nOptions may stand anywhere after the command, a value after a blank or an \"=\"\n"
           "(--max-ticks 5, --max-ticks=5); \"--\" ends them.\n"
           "\nExit status: 0 done, 1 the work failed, 2 wrong command line; lint and run\n"
           "add their own (see vrtool lint --help, vrtool run --help).\n";
}

}  // namespace

// Compares the whole name, letter case included: "pack" is found, "Pack" is not. The pointer leads
// into the static table, so it stays valid and must not be deleted; null means no such command.
const Command* FindCommand(std::string_view command) {
    for (const auto& c : kCommands) {
        if (command == c.name) return &c;
    }
    return nullptr;
}

// Prints one command's operands and summary from its table row and reports success, as help that
// was asked for is no error. A name without a row prints nothing and gives the same status.
int PrintUsage(std::string_view command) {
    if (const Command* c = FindCommand(command)) {
        std::cout << "usage: vrtool " << c->name << ' ' << c->usage << "\n  " << c->summary << '\n';
    }
    return kExitOk;
}

}  // namespace vrtool

int main(int argc, char** argv) {
    using namespace vrtool;
    // Without this test argv[1] below could be null, which strcmp must not be given. A missing
    // command is a usage error, and the status says so.
    if (argc < 2) {
        PrintHelp(std::cerr);
        return kExitUsage;
    }
    // Looks at the first argument alone: in "vrtool lint --help" that is "lint", so the option
    // goes on to the command with its other arguments.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintHelp(std::cout);
        return kExitOk;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "vrtool " << VARNELO_VERSION << '\n';
        return kExitOk;
    }
    // The command gets what follows its name, and its result becomes the exit status. "vrtool pack
    // a.txt b.gcs" has argc 4, so the range from argv + 2 to argv + 4 holds the two file names;
    // with argc 2 the range is empty.
    if (const Command* command = FindCommand(argv[1])) return command->run(Args(argv + 2, argv + argc));
    std::cerr << "vrtool: unknown command '" << argv[1] << "' (see vrtool --help)\n";
    return kExitUsage;
}
