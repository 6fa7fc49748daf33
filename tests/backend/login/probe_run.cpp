// Runs the probe through fork and exec, its output going to files of the scratch folder, and
// reads what it printed.
#include "probe_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Starts the login probe as a child process and turns its output into a ProbeRun. Arguments,
// environment and their pointer arrays are built before the fork, so the child has just its
// output, its user and the exec to arrange. The parent waits for the child to end before it reads
// the two output files, which live in a ScratchFolder that goes away when the run returns.
extern char** environ;

namespace login_test {
namespace {

// Two digits for each byte, as the probe's from_hex reads them: "Gr\xFC" becomes "4772fc". The
// loop variable is unsigned because a negative char would print as "fffffffc" and be cut to "ff".
// An empty text gives an empty argument, which is still one check.
std::string hex_of(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's environment without the variables the request sets, then the request's.
std::vector<std::string> environment_for(const std::vector<std::string>& added)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& addition : added) {
            // Whole names are compared, up to the first '=', so setting PATH does not drop an
            // inherited PATH_X.
            replaced = replaced || addition.substr(0, addition.find('=')) == name;
        }
        if (!replaced) {
            result.push_back(variable);
        }
    }
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until execve. The closing null is how execve finds the end.
std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: becomes the user, sends its output to the files and starts the probe.
[[noreturn]] void exec_probe(const ProbeRequest& request, std::vector<char*>& argv,
                             std::vector<char*>& envp, const std::string& out,
                             const std::string& err)
{
    // Opened before the change of user: mkdtemp's folder is closed to others, but descriptors
    // already open keep working afterwards.
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, STDOUT_FILENO) < 0 ||
        dup2(err_fd, STDERR_FILENO) < 0) {
        // _exit leaves the parent's copied stdio buffers and exit handlers alone. 126 tells of a
        // failed preparation, 127 of a failed execve.
        _exit(126);
    }
    // The order matters: once setuid has given up root, the groups could no longer be changed.
    if (request.user && (setgroups(0, nullptr) != 0 || setgid(request.user->gid) != 0 ||
                         setuid(request.user->uid) != 0)) {
        _exit(126);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

}  // namespace

ProbeRun run_login_probe(const ProbeRequest& request)
{
    ScratchFolder output;
    const std::string out = output.path() + "/out";
    const std::string err = output.path() + "/err";
    std::vector<std::string> arguments{request.probe};
    if (request.hold_fifo) {
        arguments.insert(arguments.end(), {"--hold", *request.hold_fifo});
    }
    for (const std::string& typed : request.typed) {
        arguments.push_back(hex_of(typed));
    }
    std::vector<std::string> environment = environment_for(request.environment);
    std::vector<char*> argv = pointers_to(arguments);
    std::vector<char*> envp = pointers_to(environment);

    ProbeRun run;
    const pid_t child = fork();
    if (child == 0) {
        exec_probe(request, argv, envp, out, err);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        run.errors = "the probe could not be started";
        return run;
    }
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = read_all(err);
    std::istringstream lines(read_all(out));
    std::string line;
    while (std::getline(lines, line)) {
        // Split at the first tab, so a later one stays in the reason. Both lists grow together and
        // keep the same indexes.
        const size_t tab = line.find('\t');
        run.verdicts.push_back(line.substr(0, tab));
        run.reasons.push_back(tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return run;
}

ScratchFolder::ScratchFolder()
{
    char name[] = "/tmp/vornelix-login-XXXXXX";
    // On failure the path stays empty, and the destructor then removes nothing.
    if (mkdtemp(name) != nullptr) {
        m_path = name;
    }
}

ScratchFolder::~ScratchFolder()
{
    if (!m_path.empty()) {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

std::string ScratchFolder::write(const std::string& name, const std::string& text) const
{
    const std::string path = m_path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace login_test
