#include "engine/ui/command_line.h"

#include <strings.h>

namespace vr::ui {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            line.Help = true;
        } else if (a == "--version") {
            line.Version = true;
        } else if (a == "--game") {
            if (i + 1 >= args.size()) {
                line.Error = "--game needs a folder";
                return line;
            }
            line.Game = args[++i];
        } else if (a == "--text-hook") {
            line.TextHook = true;
        } else if (a.starts_with("--game=")) {
            line.Game = a.substr(7);
        } else if (a.starts_with("--")) {
            line.Error = "unknown option '" + a + "'";
            return line;
        } else {
            plain.push_back(a);
        }
    }
    if (plain.empty()) return line;
    if (strcasecmp(plain[0].c_str(), "-D") != 0) {
        line.Error = "unknown argument '" + plain[0] + "'";
        return line;
    }
    if (plain.size() > 3) {
        line.Error = "too many arguments after -D";
        return line;
    }
    line.Debug = true;
    if (plain.size() > 1) line.Script = plain[1];
    if (plain.size() > 2) line.Section = plain[2];
    return line;
}

const char* CommandLineHelp() {
    return "usage: brisel [--game DIR] [--text-hook] [-D [SCRIPT [SECTION]]]\n"
           "  --game DIR   the game folder, the one holding SYSCFG\n"
           "               (default: $VARNELO_GAME, else the bundled demo game)\n"
           "  --text-hook  print each message shown to standard output (UTF-8)\n"
           "               and copy it to the clipboard\n"
           "  -D           debug log to standard error and to\n"
           "               \"Varnelo デバッグ出力.TXT\" in the game's data folder,\n"
           "               beside its saves (the path is printed at the start);\n"
           "               SCRIPT and SECTION choose where play starts\n"
           "  --help       this text\n"
           "  --version    the version\n";
}

}  // namespace vr::ui
