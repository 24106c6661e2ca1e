/*
 * Turns the argument list into a CommandLine and supplies the help text. Plain switches are
 * matched first, then the options that take a folder, through a table that ties each name to its
 * field. Parsing ends at the first error, with the fields set so far left as they are, so Error
 * has to be looked at before the rest is used.
 */
#include "updater/command_line.h"

namespace vr::updater {

namespace {

// The options that take a folder.
struct FolderOption {
    const char* name;
    // A pointer to member, so one loop can fill either field; a new folder option needs just a row
    // in the table.
    std::optional<std::string> CommandLine::*field;
};

constexpr FolderOption kFolderOptions[] = {
    {"--from", &CommandLine::From},
    {"--game", &CommandLine::Game},
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help does not end the parsing, so a wrong argument after it still sets Error.
        if (a == "--help" || a == "-h") {
            line.Help = true;
            continue;
        }
        if (a == "--version") {
            line.Version = true;
            continue;
        }
        if (a == "--yes") {
            line.Yes = true;
            continue;
        }
        bool known = false;
        for (const FolderOption& option : kFolderOptions) {
            const std::string name = option.name;
            if (a == name) {
                if (i + 1 >= args.size()) {
                    line.Error = name + " needs a folder";
                    return line;
                }
                // The next argument is taken whatever it looks like: `--from --yes` makes `--yes`
                // the folder. `a` still refers to the option after the increment, so the remaining
                // table rows compare correctly.
                line.*option.field = args[++i];
                known = true;
            } else if (a.starts_with(name + "=")) {
                // For `--from=/mnt/disc` the name has 6 characters, so the folder starts at 7.
                // `--from=` gives a set but empty value, which differs from leaving the option
                // out.
                line.*option.field = a.substr(name.size() + 1);
                known = true;
            }
        }
        if (!known) {
            line.Error = "unknown argument '" + a + "'";
            return line;
        }
    }
    return line;
}

// The exit statuses are spelled out in this text, so a change to the codes must be made here as
// well.
const char* CommandLineHelp() {
    return "usage: wendrup [--yes] [--from DIR] [--game DIR]\n"
           "  Copies an update's DATA and SCN files into the installed game.\n"
           "  --yes        answer OK without asking; print one line per file and\n"
           "               the outcome; exit status 0 only when every file was copied\n"
           "  --from DIR   the update (an unpacked update or a mounted disc);\n"
           "               default: the folder of this program\n"
           "  --game DIR   the installed game; default: where the player last\n"
           "               played, from the registry (App Paths of Brisel.exe)\n"
           "  --help       this text\n"
           "  --version    the version\n"
           "exit status: 0 done, 1 another Wendrup is running, 2 wrong command line\n"
           "             or no display, 3 no installation found, 4 not every file was\n"
           "             copied, 5 no DATA or SCN folder in the update\n";
}

}  // namespace vr::updater
