#pragma once
// Runs a server over two file descriptors: reads frames from `in`, writes
// frames to `out`, and lints once the input has nothing more waiting, so
// that a burst of keystrokes costs one lint run.

namespace vrtool::lsp {

// Returns the process exit status: what "exit" asks for, or 1 when the
// input ends without it.
int Serve(int in, int out);

}  // namespace vrtool::lsp
