/*
 * Turns the argument list into a CommandLine and supplies the help text. ParseCommandLine handles
 * the options in one pass and sets all other arguments aside; the checks that need the whole line,
 * such as what must go with what, follow the pass, so options may stand in any order. The first
 * problem ends the parsing with a message in Error, so a caller has to look at Error before using
 * the other fields.
 */
#include "engine/ui/command_line.h"

#include <strings.h>

namespace vr::ui {

namespace {

// The options that only switch something on.
struct FlagOption {
    const char* name;
    // A pointer to the bool member to set, so a new switch needs a table row and no branch in the
    // parser.
    bool CommandLine::*field;
};

constexpr FlagOption kFlagOptions[] = {
    {"--help", &CommandLine::Help},          {"-h", &CommandLine::Help},
    {"--version", &CommandLine::Version},    {"--install-desktop-entry", &CommandLine::InstallDesktopEntry},
    {"--text-hook", &CommandLine::TextHook}, {"--watch", &CommandLine::Watch},
};

// Matches the whole argument, case included; null means that it is no plain switch and the parser
// goes on to the other forms.
const FlagOption* FlagNamed(const std::string& arg) {
    for (const FlagOption& option : kFlagOptions) {
        if (arg == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const FlagOption* flag = FlagNamed(a)) {
            // -> binds tighter than .*, so this sets the member of `line` that flag->field points
            // to.
            line.*flag->field = true;
        } else if (a == "--game") {
            if (i + 1 >= args.size()) {
                line.Error = "--game needs a folder";
                return line;
            }
            // The next argument is taken as it is, even when it looks like an option: "--game
            // --watch" names a folder "--watch". Raising i keeps the loop from reading it again.
            line.Game = args[++i];
        } else if (a.starts_with("--game=")) {
            // 7 is the length of "--game=", and of "--lang=" below.
            line.Game = a.substr(7);
        } else if (a == "--lang") {
            if (i + 1 >= args.size()) {
                line.Error = "--lang needs a language (the name of a translations/LANG.po, or \"\" for none)";
                return line;
            }
            line.Language = args[++i];
        } else if (a.starts_with("--lang=")) {
            line.Language = a.substr(7);
        } else if (a.starts_with("--")) {
            // Must stay after the known options, which begin with the same two dashes. "-D" has
            // one dash and falls through to the plain arguments.
            line.Error = "unknown option '" + a + "'";
            return line;
        } else {
            // Options may stand between these: "-D --watch S1" leaves "-D" and "S1" here.
            plain.push_back(a);
        }
    }
    // Checked after the loop because --game may come after --install-desktop-entry.
    if (line.InstallDesktopEntry && !line.Game) {
        line.Error = "--install-desktop-entry needs --game DIR";
        return line;
    }
    if (plain.empty()) return line;
    // The first plain argument has to be -D, in either case: "-d S1" is taken, while "S1 -D" is
    // refused as unknown argument 'S1'.
    if (strcasecmp(plain[0].c_str(), "-D") != 0) {
        line.Error = "unknown argument '" + plain[0] + "'";
        return line;
    }
    // -D itself, SCRIPT and SECTION make three.
    if (plain.size() > 3) {
        line.Error = "too many arguments after -D";
        return line;
    }
    line.Debug = true;
    if (plain.size() > 1) line.Script = plain[1];
    if (plain.size() > 2) line.Section = plain[2];
    return line;
}

// Returns a string literal, which the caller must not free. The text is written by hand and not
// built from kFlagOptions, so a new option has to be added here as well.
const char* CommandLineHelp() {
    return "usage: brisel [--game DIR] [--text-hook] [--lang LANG] [--watch] [-D [SCRIPT [SECTION]]]\n"
           "       brisel --install-desktop-entry --game DIR\n"
           "  --game DIR   the game folder, the one holding SYSCFG\n"
           "               (default: $VARNELO_GAME, else the demo game installed\n"
           "               with the player)\n"
           "  --text-hook  print each message shown to standard output (UTF-8)\n"
           "               and copy it to the clipboard\n"
           "  --lang LANG  show the game in the translation translations/LANG.po\n"
           "               of the game's folder or of its data folder (\"\": as\n"
           "               written); the choice of the 言語 menu is kept\n"
           "  --watch      for authors: follow edits of the game's scripts; a change\n"
           "               to the script playing runs its current section again from\n"
           "               the new text (flags, picture and music kept), and lint\n"
           "               errors of a changed script go to standard error\n"
           "  -D           debug log to standard error and to\n"
           "               \"Varnelo デバッグ出力.TXT\" in the game's data folder,\n"
           "               beside its saves (the path is printed at the start);\n"
           "               SCRIPT and SECTION choose where play starts\n"
           "  --install-desktop-entry\n"
           "               write a desktop entry that plays the game of --game\n"
           "               to $XDG_DATA_HOME/applications (default\n"
           "               ~/.local/share/applications), so that it shows in the\n"
           "               desktop's menu; prints the file written\n"
           "  --help       this text\n"
           "  --version    the version\n"
           "exit status: 0 done, 1 could not play or write (another player is\n"
           "             running, the game has no configuration, an error),\n"
           "             2 wrong command line or no game folder or no display\n";
}

}  // namespace vr::ui
