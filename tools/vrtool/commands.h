#pragma once
// The subcommands of vrtool. Each takes its own arguments (after the
// subcommand name), reads them with CommandLine (command_line.h) and returns
// the process exit status; all say what went wrong in the same way.

#include <string>
#include <string_view>
#include <vector>

namespace vrtool {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;    // argument synopsis
    const char* summary;  // one line for --help
    int (*run)(const Args& args);
};

int RunPack(const Args& args);
int RunUnpack(const Args& args);
int RunImage(const Args& args);
int RunPlay(const Args& args);
int RunLint(const Args& args);
int RunInfo(const Args& args);
int RunLsp(const Args& args);
int RunTr(const Args& args);
int RunGraph(const Args& args);

// Exit statuses shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done
inline constexpr int kExitUsage = 2;    // the command line is wrong

// The subcommand named `command` (nullptr for none).
const Command* FindCommand(std::string_view command);

// Writes "vrtool COMMAND: MESSAGE" to standard error; returns kExitFailure.
int Fail(std::string_view command, const std::string& message);
// For a wrong command line: "vrtool COMMAND: MESSAGE (see vrtool COMMAND
// --help)"; returns kExitUsage.
int FailUsage(std::string_view command, const std::string& message);
// Writes "usage: vrtool COMMAND USAGE" and its summary to standard output;
// returns kExitOk.
int PrintUsage(std::string_view command);

}  // namespace vrtool
