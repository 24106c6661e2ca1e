#pragma once
// Runs the real vrtool program with its standard output and error captured.

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace vrtest {

struct ToolResult {
    int status;       // exit status, -1 when the program did not exit normally
    std::string err;  // what it wrote to standard error
    std::string out;  // what it wrote to standard output
};

inline ToolResult Vrtool(const std::string& args, const TempDir& dir) {
    const std::string errFile = (dir / "stderr").string();
    const std::string outFile = (dir / "stdout").string();
    int rc =
        std::system((std::string(VARNELO_VRTOOL) + " " + args + " >'" + outFile + "' 2>'" + errFile + "'").c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(errFile), ReadFile(outFile)};
}

}  // namespace vrtest
