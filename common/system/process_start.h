#pragma once
// Starting another program (a viewer, a program a game names) so that it
// shares nothing with us: its standard input, output and error are
// /dev/null, no other descriptor of ours stays open in it, and it runs in a
// session of its own. A pipe we write to ("wendrup --yes | tee log") then
// ends when we do, and a signal to our terminal's group does not reach it.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/types.h>

namespace vr {

// Starts `argv[0]` (searched in PATH when it holds no "/") with `argv` in
// `workDir` (the current folder when empty). The process id goes to `pid`;
// the error is the system's reason when it could not start.
std::error_code StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir, pid_t& pid);

// The same without waiting: the process is reaped when it ends, so it never
// stays behind as a zombie.
std::error_code StartDetachedProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir);

// Waits until `pid` (from StartProcess) ends.
void WaitForProcess(pid_t pid);

}  // namespace vr
