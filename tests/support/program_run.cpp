// Starts the program in a child of its own, its output going to files of the test's own.
#include "test_support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX has the program declare this variable itself.
extern char** environ;

namespace test_support {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool starts_with_any(const std::string& variable, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes) {
        // rfind from position 0 can match at the start and nowhere else, which makes it a prefix
        // test.
        if (variable.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

std::vector<std::string> environment_with(const std::vector<std::string>& settings,
                                          const std::vector<std::string>& unset)
{
    // "VORNELIX_" has no "=" and so drops the whole family of variables. The others end in "=" to
    // match one exact name.
    std::vector<std::string> left_out = {"VORNELIX_",
                                         "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="};
    // "HOME=/tmp" leaves out "HOME=", so the new value replaces the inherited one instead of
    // standing beside it. Each setting needs its "=", as an empty prefix would match every
    // variable.
    for (const std::string& setting : settings)
        left_out.push_back(setting.substr(0, setting.find('=') + 1));
    for (const std::string& name : unset) left_out.push_back(name + "=");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!starts_with_any(*entry, left_out)) environment.emplace_back(*entry);
    }
    // Added after the filter, so a VORNELIX_ variable asked for by the caller does reach the
    // program.
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

// The pointers lead into the strings themselves, so texts must stay alive and unchanged while they
// are in use. The null at the end is what execve looks for.
std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, where only calls that are safe after fork may be made.
[[noreturn]] void become_program(const ProgramStart& start, char* const* argv, char* const* envp,
                                 const char* out, const char* err)
{
    // The descriptors close themselves at execve, while the copies made by dup2 do not carry that
    // flag. The program so starts with 1 and 2 and not with the two extra ones.
    const int out_fd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err_fd = open(err, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, STDOUT_FILENO) < 0 ||
        dup2(err_fd, STDERR_FILENO) < 0) {
        _exit(127);
    }
    // A relative program path is resolved by execve after this, so it counts from the new
    // directory.
    if (!start.directory.empty() && chdir(start.directory.c_str()) != 0) _exit(127);
    if (start.address_space != 0) {
        // Soft and hard limit are equal, so an unprivileged program cannot raise its own; 0 in
        // address_space means no limit.
        const rlimit limit{start.address_space, start.address_space};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execve(start.program.c_str(), argv, envp);
    // Reached when execve failed. The caller sees 127, as for the failed steps above, and _exit
    // skips the parent's exit handlers and buffers.
    _exit(127);
}

}  // namespace

ProgramRun run_program(const ProgramStart& start)
{
    // The process id keeps tests running side by side apart. Runs within one process share the
    // name and must follow one another.
    const fs::path dir =
        fs::temp_directory_path() / ("vornelix-program-run-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out").string();
    const std::string err = (dir / "err").string();

    // Everything the child needs is made before the fork.
    std::vector<std::string> variables = environment_with(start.environment, start.unset);
    std::vector<char*> envp = pointers_to(variables);
    std::vector<std::string> args{start.program};
    args.insert(args.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv = pointers_to(args);

    ProgramRun run;
    const pid_t child = fork();
    if (child == 0) become_program(start, argv.data(), envp.data(), out.c_str(), err.c_str());
    if (child > 0) {
        int status = 0;
        pid_t ended = 0;
        // A signal to the test may interrupt the wait, which then has to be taken up again.
        do {
            ended = waitpid(child, &status, 0);
        } while (ended < 0 && errno == EINTR);
        // Of exit_code and signal at most one is set; the other keeps its default, as both do when
        // the fork failed.
        if (ended == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
        if (ended == child && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
    run.out = read_file(out);
    run.err = read_file(err);
    fs::remove_all(dir);
    return run;
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    // The short form for a run that unsets nothing, stays in the current directory and has no
    // memory limit.
    return run_program(ProgramStart{program, arguments, environment, {}, {}, 0});
}

}  // namespace test_support
