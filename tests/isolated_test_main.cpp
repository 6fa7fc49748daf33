// The main of every test program: with a filter (as ctest runs each test) or a listing it runs
// the tests in this process, as GoogleTest's own main does; started by hand without a filter it
// runs each test in a child process of its own, so that the platform's process-wide state (the
// module's globals, the window table, the clock) starts fresh for each test, as under ctest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the children
// inherit CHILD_VARIABLE.
extern char** environ;

namespace {

// Set in the children, so that they run their one test in-process.
constexpr const char* CHILD_VARIABLE = "VORNELIX_TEST_IN_PROCESS";

// Has to see the arguments before InitGoogleTest, which takes the flags it knows out of argv.
// Matching at position 0 makes it a prefix test, so "--gtest_filter=Clock.*" counts.
bool runs_in_process(int argc, char** argv)
{
    if (std::getenv(CHILD_VARIABLE) != nullptr) return true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--gtest_filter", 0) == 0 ||
            argument.rfind("--gtest_list_tests", 0) == 0)
            return true;
    }
    return false;
}

// The marker stands at the start of a plain name or after the slash of an instantiated one, as in
// "Cases/DISABLED_Wrap". Such a test would not run in its child, which would exit with 0 and be
// counted as passed.
bool is_disabled(const std::string& name)
{
    return name.rfind("DISABLED_", 0) == 0 || name.find("/DISABLED_") != std::string::npos;
}

// Gives names in the form a filter takes, such as
// "Cases/HelpFileFault.IsRefusedWithItsLine/Empty". Parameterized tests are registered by
// InitGoogleTest, so it has to run first.
std::vector<std::string> test_names()
{
    std::vector<std::string> names;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        if (is_disabled(suite.name())) continue;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!is_disabled(info.name()))
                names.push_back(std::string(suite.name()) + "." + info.name());
        }
    }
    return names;
}

struct Child {
    std::string name;
    std::string output_path;
};

// Starts the program again for one test, its output going to a file of its own.
pid_t start_child(const std::vector<std::string>& arguments, const std::string& name,
                  const std::string& output_path)
{
    // The copy starts with the program's name as argv[0], and the filter goes after the arguments
    // given by hand.
    std::vector<std::string> argv_strings = arguments;
    argv_strings.push_back("--gtest_filter=" + name);
    std::vector<char*> argv;
    // These pointers lead into argv_strings, so nothing may be added to it from here until the
    // spawn is done.
    for (std::string& argument : argv_strings) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: stdout is opened on the file first, and only then can
    // stderr be made a copy of it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // /proc/self/exe starts this same binary whatever argv[0] or the working directory is.
    // posix_spawn returns an error number and may leave pid undefined, hence the reset to -1 that
    // the caller tests for.
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int run_each_in_a_child(const std::vector<std::string>& arguments)
{
    const std::vector<std::string> names = test_names();
    // Set before the first child starts; without it a child would depend on its filter argument
    // alone to run in-process.
    setenv(CHILD_VARIABLE, "1", 1);
    // A writable array because mkdtemp fills in the X's in place; folder points into it.
    char folder_template[] = "/tmp/vornelix-tests-XXXXXX";
    const char* folder = mkdtemp(folder_template);
    if (folder == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    // hardware_concurrency may give 0 when the number is not known, and with 0 jobs no child would
    // ever start.
    const size_t jobs = std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, Child> running;
    std::vector<std::string> failed;
    size_t next = 0;
    int passed = 0;
    int skipped = 0;
    // Each round fills the free places and then waits for one child. With 10 tests and 4 jobs,
    // four start at once and each one that ends makes room for the next.
    while (next < names.size() || !running.empty()) {
        while (next < names.size() && running.size() < jobs) {
            // Named by index, since test names can contain slashes.
            const std::string output = std::string(folder) + "/" + std::to_string(next) + ".out";
            const pid_t pid = start_child(arguments, names[next], output);
            if (pid < 0) {
                failed.push_back(names[next] + " (could not be started)");
            } else {
                running[pid] = Child{names[next], output};
            }
            ++next;
        }
        // Reached when every start in this round failed: there is no child to wait for, and the
        // loop condition decides whether to go on.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto found = running.find(pid);
        if (found == running.end()) continue;
        // Copied, because the erase below destroys the entry in the map.
        const Child child = found->second;
        running.erase(found);
        const std::string output = read_file(child.output_path);
        std::remove(child.output_path.c_str());
        // A child killed by a signal has not exited normally, so a crash counts as a failure just
        // as a non-zero status does.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            // A skipped test also exits with 0, so only the summary in its output tells it from a
            // passed one.
            const bool was_skipped = output.find("[  SKIPPED ] 1 test") != std::string::npos;
            std::cout << (was_skipped ? "[  SKIPPED ] " : "[       OK ] ") << child.name << "\n";
            (was_skipped ? skipped : passed) += 1;
        } else {
            std::cout << output << "[  FAILED  ] " << child.name << "\n";
            failed.push_back(child.name);
        }
    }
    // rmdir removes only an empty folder, which is why each output file is deleted once it has
    // been read.
    rmdir(folder);
    for (const std::string& name : failed) std::cout << "failed: " << name << "\n";
    std::cout << passed << " passed, " << failed.size() << " failed, " << skipped << " skipped\n";
    return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Copied before InitGoogleTest shortens argv, so that flags given by hand still reach the
    // children.
    const std::vector<std::string> arguments(argv, argv + argc);
    const bool in_process = runs_in_process(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (in_process) return RUN_ALL_TESTS();
    return run_each_in_a_child(arguments);
}
