/*
 * Launches programs through posix_spawn: the child's session, descriptors and working folder are
 * recorded beforehand as attributes and file actions, which take effect in the child before the
 * program is loaded. StartDetachedProcess builds on StartProcess and leaves the reaping to a
 * background thread. Whoever calls StartProcess directly has to pass the pid to WaitForProcess, or
 * the ended child stays as a zombie.
 */
#include "common/system/process_start.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vr {

namespace {

constexpr const char* kNullDevice = "/dev/null";
constexpr int kFirstOwnDescriptor = 3;  // after standard input, output and error

// posix_spawn's attributes and file actions, released however the start ends.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    // A copy would destroy the same attributes and actions twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Gives 0 or the first error number. The actions run in the order added, so standard output
    // has to be on the null device before standard error is duplicated from it.
    int Prepare(const std::filesystem::path& workDir) {
        int rc = posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, kNullDevice, O_RDONLY, 0);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, kNullDevice, O_WRONLY, 0);
        if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
        if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstOwnDescriptor);
        // Changes the folder in the child alone; a relative program path holding a "/" is then
        // looked up from there.
        if (rc == 0 && !workDir.empty()) rc = posix_spawn_file_actions_addchdir_np(&actions_, workDir.c_str());
        return rc;
    }

    posix_spawnattr_t* Attributes() { return &attr_; }
    posix_spawn_file_actions_t* Actions() { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::error_code StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir, pid_t& pid) {
    if (argv.empty() || argv.front().empty()) return std::make_error_code(std::errc::invalid_argument);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings of `argv`, which outlive the call.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    SpawnSetup setup;
    int rc = setup.Prepare(workDir);
    // glibc reports a failed chdir or exec of the child as the result.
    if (rc == 0) rc = posix_spawnp(&pid, args[0], setup.Actions(), setup.Attributes(), args.data(), environ);
    return rc == 0 ? std::error_code() : std::error_code(rc, std::generic_category());
}

std::error_code StartDetachedProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir) {
    pid_t pid = 0;
    const std::error_code error = StartProcess(argv, workDir, pid);
    // The thread outlives this call, so it takes its own copy of the pid.
    if (!error) std::thread([pid] { WaitForProcess(pid); }).detach();
    return error;
}

void WaitForProcess(pid_t pid) {
    int status = 0;
    // A signal may interrupt the wait, which is then resumed; another failure, such as no such
    // child, ends the loop.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace vr
