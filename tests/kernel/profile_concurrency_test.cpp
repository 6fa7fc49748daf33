// Processes that write one profile file at the same time: each write waits for the one before
// it and keeps its change, so every key written is there afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

// 4 writers with 150 keys each make 600 keys in one section.
constexpr int WRITERS = 4;
constexpr int KEYS_EACH = 150;

std::string key_of(int writer, int n)
{
    // The letters keep the numbers apart: writer 1 with key 12 gives W1K12, and writer 11 with key
    // 2 gives W11K2.
    return "W" + std::to_string(writer) + "K" + std::to_string(n);
}

using ProfileConcurrency = kernel_test::KernelTest;

TEST_F(ProfileConcurrency, FourWritersAtOnceLoseNoKey)
{
    write_file(windows_file("control.ini"), "[ScreenSaver.Brevanto]\nPWProtected=1\n");
    std::vector<pid_t> writers;
    for (int writer = 0; writer < WRITERS; ++writer) {
        // Each child has its own copy of the kernel's memory, so the writers share nothing but the
        // files.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int n = 0; n < KEYS_EACH; ++n) {
                const std::string value = std::to_string(n);
                failures += !WritePrivateProfileString("Shared", key_of(writer, n).c_str(),
                                                       value.c_str(), "control.ini");
            }
            // _exit ends the child at once. Returning instead would take it into the parent's
            // checks and then TearDown, and would remove the directory the others still use.
            _exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write returned FALSE";
    }

    int lost = 0;
    for (int writer = 0; writer < WRITERS; ++writer) {
        for (int n = 0; n < KEYS_EACH; ++n) {
            // A missing key gives the default -1, which comes back as 65535 and so differs from
            // every n from 0 to 149.
            lost += GetPrivateProfileInt("Shared", key_of(writer, n).c_str(), -1, "control.ini") !=
                    static_cast<UINT>(n);
        }
    }
    EXPECT_EQ(lost, 0) << "of " << WRITERS * KEYS_EACH << " keys";
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Brevanto", "PWProtected", 0, "control.ini"), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(m_windows.path())) {
        const std::string name = entry.path().filename().string();
        // Besides the profile only lock files may remain; a temporary file left by a write fails
        // here.
        EXPECT_TRUE(name == "control.ini" || entry.path().extension() == ".lock") << name;
    }
}

}  // namespace
