// The built program when memory runs out: a saver whose screen needs more memory than its
// address space may hold ends with one line that says so and its own exit value, never by a
// signal (SIGABRT or SIGSEGV) that a launcher or a lock keeper could take for a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/program_run.h"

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
    test_support::ProgramStart start;
    start.program = PROGRAM;
    start.arguments = {"/s"};
    start.environment = {"VORNELIX_BACKEND=headless", "VORNELIX_HEADLESS_SIZE=16000x12000",
                         "VORNELIX_HEADLESS_SCRIPT=" + script,
                         "VORNELIX_WINDIR=" + (m_dir / "windows").string()};
    start.address_space = rlim_t{256} << 20;
    const test_support::ProgramRun run = test_support::run_program(start);
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << ": " << run.err;
    EXPECT_EQ(run.exit_code, 6);
    EXPECT_EQ(run.err.rfind("vornelix: out of memory", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

}  // namespace
