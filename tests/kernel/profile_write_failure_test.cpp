// Writes that the file system refuses: a read-only directory, a full disk or a full directory,
// the process's file-size limit. Each returns FALSE, leaves the old file whole and no temporary
// file beside it, and the process runs on.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "kernel_fixture.h"
#include "test_support/unprivileged.h"
#include "win16/kernel.h"

namespace {

namespace fs = std::filesystem;

const std::string OLD = "[s]\nk=old\n";

// The names in a folder but lock files.
std::set<std::string> listing(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".lock") {
            names.insert(name);
        }
    }
    return names;
}

class ProfileWriteFailure : public kernel_test::KernelTest {
protected:
    void expect_old_file_alone(const std::string& folder, std::set<std::string> others = {})
    {
        EXPECT_EQ(read_file(folder + "/control.ini"), OLD);
        others.insert("control.ini");
        EXPECT_EQ(listing(folder), others) << "no temporary file is left";
    }
};

TEST_F(ProfileWriteFailure, AReadOnlyDirectoryRefusesTheWrite)
{
    write_file(windows_file("control.ini"), OLD);
    // As an ordinary user, since the superuser writes into every directory.
    test_support::as_unprivileged_user({m_windows.path()}, [&] {
        ASSERT_EQ(chmod(m_windows.path().c_str(), 0500), 0);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
        EXPECT_FALSE(WritePrivateProfileString("s", "other", "new", "win.ini"));
        chmod(m_windows.path().c_str(), 0700);
        expect_old_file_alone(m_windows.path());
    });
}

TEST_F(ProfileWriteFailure, AWritePastTheFileSizeLimitFailsAndTheProcessRunsOn)
{
    write_file(windows_file("control.ini"), OLD);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{1024, 1024};
        const std::string big(8000, 'b');
        const bool refused = setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                             !WritePrivateProfileString("s", "k", big.c_str(), "control.ini");
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";
    expect_old_file_alone(m_windows.path());
}

// A tiny file system of its own mounted for the test, so that it can be filled.
class FullFileSystem : public ProfileWriteFailure {
protected:
    void SetUp() override
    {
        ProfileWriteFailure::SetUp();
        m_mount = m_windows.path() + "/small";
        ASSERT_EQ(mkdir(m_mount.c_str(), 0700), 0);
        if (mount("tmpfs", m_mount.c_str(), "tmpfs", 0, "size=64k,nr_inodes=32,mode=0700") != 0) {
            const std::string why = std::strerror(errno);
            m_mount.clear();
            GTEST_SKIP() << "a small file system cannot be mounted here (it needs root and the "
                            "right to mount): "
                         << why;
        }
        m_file = m_mount + "/control.ini";
        // The first write makes the file and its lock file while there is room.
        ASSERT_TRUE(WritePrivateProfileString("s", "k", "old", m_file.c_str()));
    }

    void TearDown() override
    {
        if (!m_mount.empty()) {
            umount2(m_mount.c_str(), MNT_DETACH);
        }
        ProfileWriteFailure::TearDown();
    }

    std::string m_mount;
    std::string m_file;
};

TEST_F(FullFileSystem, AFullDiskRefusesTheWrite)
{
    {
        std::ofstream filler(m_mount + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", m_file.c_str()));
    EXPECT_EQ(read_file(m_file), "[s]\r\nk=old\r\n");
    EXPECT_EQ(listing(m_mount), (std::set<std::string>{"control.ini", "filler"}));
}

TEST_F(FullFileSystem, AFullDirectoryRefusesTheWrite)
{
    std::set<std::string> names = {"control.ini"};
    for (int i = 0;; ++i) {
        const std::string name = "f" + std::to_string(i);
        if (!std::ofstream(m_mount + "/" + name)) {
            break;
        }
        names.insert(name);
    }
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", m_file.c_str()));
    EXPECT_EQ(read_file(m_file), "[s]\r\nk=old\r\n");
    EXPECT_EQ(listing(m_mount), names);
}

}  // namespace
