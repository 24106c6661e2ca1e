#pragma once
// Runs a program of ours as a launcher that has gone away leaves it: its
// standard output and error on a pipe whose reading end is closed before
// it starts, so every write there fails.

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vrtest {

// The wait status of `program` run with `args` and the environment `env`
// ("NAME=value" each), or nothing when it has not ended after a minute (it
// is killed then).
inline std::optional<int> RunWithUnreadOutput(std::string program, std::vector<std::string> args,
                                              std::vector<std::string> env) {
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    ::close(ends[0]);  // no reader from the start
    std::vector<char*> argv{program.data()};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& item : env) envp.push_back(item.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

}  // namespace vrtest
