// vrtool lsp: the language server editors start for Varnelo scripts.

#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/lsp/stdio_transport.h"

#include <unistd.h>

namespace vrtool {

namespace {

constexpr const char* kCommand = "lsp";

}  // namespace

int RunLsp(const Args& args) {
    CommandLine line(kCommand);
    // Clients often pass --stdio; it is the only transport there is.
    line.AddFlag("stdio");
    if (auto done = line.Parse(args)) return *done;
    if (!line.Positional().empty()) return FailUsage(kCommand, "unexpected argument '" + line.Positional()[0] + "'");
    return lsp::Serve(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace vrtool
