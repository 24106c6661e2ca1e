// vrtool lsp: the language server editors start for Varnelo scripts.

#include "tools/vrtool/commands.h"
#include "tools/vrtool/lsp/stdio_transport.h"

#include <unistd.h>

namespace vrtool {

int RunLsp(const Args& args) {
    for (const std::string& arg : args) {
        // Clients often pass --stdio; it is the only transport there is.
        if (arg != "--stdio") return FailUsage("lsp: unknown option '" + arg + "'");
    }
    return lsp::Serve(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace vrtool
