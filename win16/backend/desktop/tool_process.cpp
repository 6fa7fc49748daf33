/*
 * Looks for a tool on PATH and runs one without a shell, under a time limit. The child gets
 * /dev/null for input and errors, and its output goes there too or into a pipe. The pipe is
 * drained before the child is reaped, and both steps share one deadline, so a slow reader phase
 * leaves less time for the exit.
 */
#include "tool_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the descriptors it holds when it goes.
struct Pipe {
    int fds[2] = {-1, -1};
    ~Pipe()
    {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// Keeps whatever arrived before end of file, an error or the deadline. The time left is worked out
// again on each pass, so interruptions do not lengthen the wait.
void read_until_end(int fd, std::string& output, Clock::time_point deadline)
{
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        pollfd ready = {fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        output.append(buffer, static_cast<size_t>(n));
    }
}

// Waits for the child until the deadline, then kills it; its exit status, or -1.
int reap(pid_t pid, Clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal has no exit status and also gives -1.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR) return -1;
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be collected, or it would stay a zombie.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

bool tool_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // A name with a slash would bypass the search through PATH.
    if (!path || name.empty() || name.find('/') != std::string::npos) return false;
    std::string list = path;
    size_t start = 0;
    // Reaching list.size() lets a trailing colon count as an empty last entry, which stands for
    // the current directory.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string directory = end > start ? list.substr(start, end - start) : ".";
        const std::string candidate = directory + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::optional<ToolResult> run_tool(const std::vector<std::string>& argv, bool capture_output,
                                   int timeout_ms)
{
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    Pipe output;
    // Close-on-exec keeps the original pipe ends out of the tool; the copy made on descriptor 1
    // stays open.
    if (capture_output && pipe2(output.fds, O_CLOEXEC) != 0) return std::nullopt;
    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    if (capture_output)
        posix_spawn_file_actions_adddup2(&spawn.actions, output.fds[1], 1);
    else
        posix_spawn_file_actions_addopen(&spawn.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&spawn.actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &spawn.actions, nullptr, args.data(), environ) != 0)
        return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    ToolResult result;
    if (capture_output) {
        // While the parent holds the write end, the reader would never see end of file. The -1
        // keeps Pipe from closing it twice.
        close(output.fds[1]);
        output.fds[1] = -1;
        read_until_end(output.fds[0], result.output, deadline);
    }
    result.exit_status = reap(pid, deadline);
    return result;
}

}  // namespace desktop
