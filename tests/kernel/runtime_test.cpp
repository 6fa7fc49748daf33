// The kernel's start: the Windows directory, its creation and privacy, and the previous-instance
// lock that one process sees another by; a reader of the directory makes nothing there and
// neither sees nor is seen by another process.
#include "kernel/runtime.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

using kernel_test::TempDirectory;

mode_t mode_of(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(WindowsDirectory, IsTheEnvironmentsAndIsMadePrivate)
{
    TempDirectory root;
    const std::string dir = root.path() + "/deep/windows";
    setenv("VORNELIX_WINDIR", dir.c_str(), 1);
    ASSERT_TRUE(kernel::start({}));
    EXPECT_EQ(mode_of(dir), 0700u);
    char buffer[512];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), dir.size());
    EXPECT_EQ(std::string(buffer), dir);
    EXPECT_EQ(GetWindowsDirectory(buffer, 4), dir.size() + 1) << "the size it needs";
    kernel::stop();
}

TEST(WindowsDirectory, RelativePathsAreTakenAgainstTheStartDirectory)
{
    TempDirectory root;
    ASSERT_EQ(chdir(root.path().c_str()), 0);
    setenv("VORNELIX_WINDIR", "./windows/", 1);
    kernel::StartOptions options;
    options.data_directory = "data";
    ASSERT_TRUE(kernel::start(options));
    // The module moves on to its photo folder; the paths stay where they were.
    ASSERT_EQ(chdir("windows"), 0);
    char buffer[512];
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), root.path() + "/windows");
    EXPECT_EQ(kernel::data_directory(), root.path() + "/data");
    kernel::stop();
}

TEST(WindowsDirectory, FollowsTheConfigurationHome)
{
    TempDirectory root;
    unsetenv("VORNELIX_WINDIR");
    setenv("XDG_CONFIG_HOME", (root.path() + "/config").c_str(), 1);
    ASSERT_TRUE(kernel::start({}));
    char buffer[512];
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), root.path() + "/config/vornelix");
    kernel::stop();

    // A relative configuration home does not count.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("HOME", root.path().c_str(), 1);
    ASSERT_TRUE(kernel::start({}));
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), root.path() + "/.config/vornelix");
    EXPECT_EQ(mode_of(buffer), 0700u);
    kernel::stop();
}

TEST(WindowsDirectory, StartFailsWhenItCannotBeMade)
{
    TempDirectory root;
    const std::string file = root.path() + "/a-file";
    ASSERT_EQ(close(creat(file.c_str(), 0600)), 0);
    setenv("VORNELIX_WINDIR", (file + "/windows").c_str(), 1);
    EXPECT_FALSE(kernel::start({}));
}

TEST(WindowsDirectory, AReaderMakesNothingAndReadsAMissingOneAsEmpty)
{
    TempDirectory root;
    const std::string dir = root.path() + "/missing/windows";
    setenv("VORNELIX_WINDIR", dir.c_str(), 1);
    kernel::StartOptions options;
    options.windows_directory_use = kernel::WindowsDirectoryUse::reader;
    ASSERT_TRUE(kernel::start(options));
    char buffer[512];
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), dir);
    EXPECT_EQ(GetPrivateProfileInt("Section", "Key", 7, "control.ini"), 7);
    kernel::stop();
    EXPECT_FALSE(std::filesystem::exists(root.path() + "/missing"));

    // Something other than a directory in its place cannot be read as one.
    const std::string file = root.path() + "/a-file";
    ASSERT_EQ(close(creat(file.c_str(), 0600)), 0);
    setenv("VORNELIX_WINDIR", file.c_str(), 1);
    EXPECT_FALSE(kernel::start(options));
}

// Starts the kernel in a child process and answers whether it saw a previous instance; the
// child holds its lock until `release` is written to.
struct Child {
    pid_t pid = -1;
    int answer = -1;
    int release = -1;
};

Child start_child(const MODULERESOURCES* resources,
                  kernel::WindowsDirectoryUse use = kernel::WindowsDirectoryUse::owner)
{
    int answer[2];
    int release[2];
    EXPECT_EQ(pipe(answer), 0);
    EXPECT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only its own ends stay open, so that another child's pipe closes when the test says.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != answer[1] && fd != release[0]) {
                close(fd);
            }
        }
        kernel::StartOptions options;
        options.resources = resources;
        options.windows_directory_use = use;
        const char seen = kernel::start(options) ? (kernel::previous_instance() ? 'P' : 'N') : 'F';
        (void)!write(answer[1], &seen, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);
        _exit(0);
    }
    close(answer[1]);
    close(release[0]);
    return Child{pid, answer[0], release[1]};
}

char answer_of(const Child& child)
{
    char seen = '?';
    EXPECT_EQ(read(child.answer, &seen, 1), 1);
    return seen;
}

void end(const Child& child)
{
    close(child.release);
    close(child.answer);
    int status = 0;
    waitpid(child.pid, &status, 0);
}

TEST(PreviousInstance, IsSeenWhileAnotherProcessRuns)
{
    TempDirectory root;
    setenv("VORNELIX_WINDIR", root.path().c_str(), 1);
    const MODULERESOURCES* resources = &kernel_test::TEST_RESOURCES;

    const Child first = start_child(resources);
    EXPECT_EQ(answer_of(first), 'N');
    const Child second = start_child(resources);
    EXPECT_EQ(answer_of(second), 'P');
    end(first);
    // The first has gone; the second still runs, so a third sees it.
    const Child third = start_child(resources);
    EXPECT_EQ(answer_of(third), 'P');
    end(second);
    end(third);
    const Child alone = start_child(resources);
    EXPECT_EQ(answer_of(alone), 'N');
    end(alone);
}

// Display modes run one per monitor beside each other and beside the saver or its dialog.
TEST(PreviousInstance, IsNeitherSeenByNorSeenInAReader)
{
    TempDirectory root;
    setenv("VORNELIX_WINDIR", root.path().c_str(), 1);
    const MODULERESOURCES* resources = &kernel_test::TEST_RESOURCES;
    constexpr kernel::WindowsDirectoryUse READER = kernel::WindowsDirectoryUse::reader;

    const Child reader = start_child(resources, READER);
    EXPECT_EQ(answer_of(reader), 'N');
    EXPECT_TRUE(std::filesystem::is_empty(root.path())) << "the reader made a file";
    const Child owner = start_child(resources);
    EXPECT_EQ(answer_of(owner), 'N') << "the reader was seen";
    const Child second_reader = start_child(resources, READER);
    EXPECT_EQ(answer_of(second_reader), 'N') << "the owner was seen";
    const Child second_owner = start_child(resources);
    EXPECT_EQ(answer_of(second_owner), 'P') << "owners still see each other";
    for (const Child& child : {reader, owner, second_reader, second_owner}) end(child);
}

TEST(PreviousInstance, IsNotSeenAcrossWindowsDirectories)
{
    TempDirectory a;
    TempDirectory b;
    setenv("VORNELIX_WINDIR", a.path().c_str(), 1);
    const Child first = start_child(&kernel_test::TEST_RESOURCES);
    EXPECT_EQ(answer_of(first), 'N');
    setenv("VORNELIX_WINDIR", b.path().c_str(), 1);
    const Child second = start_child(&kernel_test::TEST_RESOURCES);
    EXPECT_EQ(answer_of(second), 'N');
    end(first);
    end(second);
}

}  // namespace
