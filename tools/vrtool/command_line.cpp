#include "tools/vrtool/command_line.h"

#include <iostream>

namespace vrtool {

namespace {

// Latin-1 maps each byte to one character and back, so an argument in any
// encoding comes back as it was given.
QString FromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

std::string Spelled(const std::string& name) { return (name.size() == 1 ? "-" : "--") + name; }

// "-5" may be a value; "--x" is taken for an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

}  // namespace

CommandLine::CommandLine(const char* command) : command_(command) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}));
}

void CommandLine::AddFlag(const char* name) { parser_.addOption(QCommandLineOption(QString::fromLatin1(name))); }

void CommandLine::AddValue(const char* name) {
    parser_.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    valueNames_.push_back(name);
}

bool CommandLine::Read(const Args& args, std::string& error) {
    // The parser would take the next option as the value; an option that is
    // followed by nothing or by another option has none.
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        for (const std::string& name : valueNames_) {
            if (args[i] != Spelled(name)) continue;
            if (i + 1 == args.size() || LooksLikeOption(args[i + 1])) {
                error = args[i] + " needs a value";
                return false;
            }
        }
    }
    QStringList list{QString::fromLatin1(command_)};
    for (const std::string& arg : args) list << FromBytes(arg);
    if (!parser_.parse(list)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            error = "unknown option '" + Spelled(ToBytes(unknown.front())) + "'";
        } else {
            error = parser_.errorText().toStdString();
            if (!error.empty() && error.back() == '.') error.pop_back();
        }
        return false;
    }
    positional_.clear();
    for (const QString& arg : parser_.positionalArguments()) positional_.push_back(ToBytes(arg));
    return true;
}

std::optional<int> CommandLine::Parse(const Args& args) {
    std::string error;
    if (!Read(args, error)) return FailUsage(command_, error);
    if (HelpWanted()) return PrintUsage(command_);
    return std::nullopt;
}

std::string CommandLine::Value(const char* name) const { return ToBytes(parser_.value(QString::fromLatin1(name))); }

std::vector<std::string> CommandLine::Values(const char* name) const {
    std::vector<std::string> values;
    for (const QString& value : parser_.values(QString::fromLatin1(name))) values.push_back(ToBytes(value));
    return values;
}

}  // namespace vrtool
