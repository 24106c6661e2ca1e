#pragma once
// A subcommand's command line, read by QCommandLineParser: options may stand
// anywhere, as --name VALUE or --name=VALUE (a one-letter one as -N VALUE or
// -NVALUE), "--" ends them, and --help or -h asks for the usage. Arguments
// are kept byte for byte, whatever their encoding.

#include "tools/vrtool/commands.h"

#include <QCommandLineParser>

#include <optional>
#include <string>
#include <vector>

namespace vrtool {

class CommandLine {
public:
    explicit CommandLine(const char* command);

    // An option without a value, and one with.
    void AddFlag(const char* name);
    void AddValue(const char* name);

    // Reads `args`; false, with `error` set, on an unknown option or one
    // without its value.
    bool Read(const Args& args, std::string& error);
    // Reads `args`. The exit status when the subcommand is done: kExitOk
    // after the usage for --help, kExitUsage after saying what is wrong
    // (FailUsage); nothing when it goes on.
    std::optional<int> Parse(const Args& args);

    bool HelpWanted() const { return parser_.isSet(kHelp); }
    bool Has(const char* name) const { return parser_.isSet(QString::fromLatin1(name)); }
    // The last value given, and every value in order.
    std::string Value(const char* name) const;
    std::vector<std::string> Values(const char* name) const;
    // The arguments that are no option nor an option's value, in order.
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    static inline const QString kHelp = QStringLiteral("help");

    const char* command_;
    QCommandLineParser parser_;
    std::vector<std::string> valueNames_;
    std::vector<std::string> positional_;
};

}  // namespace vrtool
