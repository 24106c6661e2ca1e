#pragma once
// The subcommands of vrtool. Each takes its own arguments (after the
// subcommand name) and returns the process exit status.

#include <string>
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
int RunImage(const Args& args);
int RunPlay(const Args& args);
int RunLint(const Args& args);
int RunInfo(const Args& args);

// Exit statuses shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done
inline constexpr int kExitUsage = 2;    // the command line is wrong

// Writes "vrtool: MESSAGE" to standard error and returns kExitFailure.
int Fail(const std::string& message);
// The same for a wrong command line; returns kExitUsage.
int FailUsage(const std::string& message);

}  // namespace vrtool
