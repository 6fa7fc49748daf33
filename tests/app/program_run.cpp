// Starts the program with posix_spawn, its output going to files of the test's own.
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace app_test {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Inherited variables that could steer the program's display are dropped, so only settings decides
// them. The settings are appended after the filter and so pass it. The "=" limits a prefix to one
// variable, while "VORNELIX_" covers a whole family.
std::vector<std::string> environment_with(const std::vector<std::string>& settings)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        bool kept = true;
        for (const char* prefix :
             {"VORNELIX_", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="})
            kept = kept && variable.rfind(prefix, 0) != 0;
        if (kept) environment.push_back(variable);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

}  // namespace

// Blocks until the program ends. The directory is named after the process id, so parallel test
// processes stay apart, but calls within one process must not overlap. exit_code keeps its initial
// value when the start fails or a signal ends the program.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    const fs::path dir =
        fs::temp_directory_path() / ("vornelix-program-run-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out").string();
    const std::string err = (dir / "err").string();

    std::vector<std::string> variables = environment_with(environment);
    std::vector<char*> envp;
    // The pointers lead into the strings of variables, which must stay unchanged until the spawn;
    // a loop by value would leave them dangling.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child only, so the test's own output is untouched.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProgramRun run;
    pid_t child = 0;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status))
            run.exit_code = WEXITSTATUS(status);
    }
    // Read after the wait, when the program has finished writing, and before the directory is
    // removed.
    run.out = read_file(out);
    run.err = read_file(err);
    fs::remove_all(dir);
    return run;
}

}  // namespace app_test
