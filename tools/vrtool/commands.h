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

// Writes "vrtool: MESSAGE" to standard error and returns 1.
int Fail(const std::string& message);

}  // namespace vrtool
