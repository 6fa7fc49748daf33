// The built program when memory runs out: a saver whose screen needs more memory than its
// address space may hold ends with one line that says so and its own exit value, never by a
// signal (SIGABRT or SIGSEGV) that a launcher or a lock keeper could take for a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/vornelix";

// The address sanitizer reserves far more address space than any limit here, and its allocator
// ends the program itself when memory runs out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
constexpr bool UNDER_ADDRESS_SANITIZER = __has_feature(address_sanitizer);
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

struct LimitedRun {
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
    std::string err;
};

// Runs the program in a child whose address space is limited to limit_bytes, its standard
// error going to a file.
LimitedRun run_limited(rlim_t limit_bytes, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, const fs::path& err)
{
    std::vector<std::string> args{PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment) {
            const size_t equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        const rlimit limit{limit_bytes, limit_bytes};
        setrlimit(RLIMIT_AS, &limit);
        execv(PROGRAM.c_str(), argv.data());
        _exit(127);
    }
    LimitedRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        run.exited = WIFEXITED(status);
        run.exit_code = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    std::ifstream file(err);
    std::ostringstream text;
    text << file.rdbuf();
    run.err = text.str();
    return run;
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat info {};
        if (stat(PROGRAM.c_str(), &info) != 0) GTEST_SKIP() << "the program is not built";
        if (UNDER_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer has its own allocator";
        fs::create_directories(m_dir / "windows");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir =
        fs::temp_directory_path() / ("vornelix-out-of-memory-" + std::to_string(getpid()));
};

// A screen of 16000 x 12000 needs 768 MB for its framebuffer alone; the program itself starts
// in far less than the 256 MB it may have.
TEST_F(OutOfMemory, TheSaverSaysSoInOneLineAndEndsWithItsOwnValue)
{
    const std::string script = (m_dir / "script").string();
    std::ofstream(script) << "1000 key 0x20\n";
    const LimitedRun run = run_limited(
        rlim_t{256} << 20, {"/s"},
        {"VORNELIX_BACKEND=headless", "VORNELIX_HEADLESS_SIZE=16000x12000",
         "VORNELIX_HEADLESS_SCRIPT=" + script, "VORNELIX_WINDIR=" + (m_dir / "windows").string()},
        m_dir / "err");
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal << ": " << run.err;
    EXPECT_EQ(run.exit_code, 6);
    EXPECT_EQ(run.err.rfind("vornelix: out of memory", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

}  // namespace
