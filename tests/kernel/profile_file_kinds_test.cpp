// Profile files that are not plain files: a FIFO (or a link to one) reads as an empty file at
// once and is never written; a symbolic link is written through to the file it ends at, the
// link kept; a read-only file is not replaced, whoever runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "kernel_fixture.h"
#include "test_support/case_name.h"
#include "win16/kernel.h"

namespace {

class ProfileFileKinds : public kernel_test::KernelTest {
protected:
    // A read or write that would wait on a FIFO ends the test process instead of hanging it.
    void SetUp() override
    {
        KernelTest::SetUp();
        alarm(20);
    }
    void TearDown() override
    {
        alarm(0);
        KernelTest::TearDown();
    }

    bool is_fifo(const std::string& path) const
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

    // The names in the Windows directory but lock files, in order.
    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_windows.path())) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 5 || name.substr(name.size() - 5) != ".lock") {
                names.insert(name);
            }
        }
        return names;
    }
};

struct FifoCase {
    const char* name;
    const char* file;
    bool through_link;
};

void PrintTo(const FifoCase& c, std::ostream* out)
{
    *out << c.name;
}

class FifoProfile : public ProfileFileKinds, public ::testing::WithParamInterface<FifoCase> {};

TEST_P(FifoProfile, ReadsAsEmptyAtOnceAndIsNotWritten)
{
    const std::string fifo = windows_file(GetParam().through_link ? "fifo" : GetParam().file);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    if (GetParam().through_link) {
        ASSERT_EQ(symlink(fifo.c_str(), windows_file(GetParam().file).c_str()), 0);
    }
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("boot", "display.drv", "none", buffer, sizeof buffer,
                                      GetParam().file),
              4);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(GetPrivateProfileInt("boot", "n", 7, GetParam().file), 7u);
    EXPECT_FALSE(WritePrivateProfileString("boot", "display.drv", "vga.drv", GetParam().file));
    EXPECT_TRUE(is_fifo(windows_file(GetParam().file)));
    std::set<std::string> expected = {GetParam().file};
    if (GetParam().through_link) {
        expected.insert("fifo");
    }
    EXPECT_EQ(listing(), expected) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Files, FifoProfile,
                         ::testing::Values(FifoCase{"ControlIni", "control.ini", false},
                                           FifoCase{"WinIni", "win.ini", false},
                                           FifoCase{"SystemIni", "system.ini", false},
                                           FifoCase{"LinkToAFifo", "control.ini", true}),
                         test_support::case_name);

struct LinkCase {
    const char* name;
    // The link's text, with the target "real.ini" in the folder "elsewhere" of the Windows
    // directory.
    const char* link;
    bool target_exists;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinkedProfile : public ProfileFileKinds, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedProfile, IsWrittenThroughToItsTarget)
{
    const std::string target = windows_file("elsewhere/real.ini");
    ASSERT_EQ(mkdir(windows_file("elsewhere").c_str(), 0700), 0);
    if (GetParam().target_exists) {
        write_file(target, "[s]\nk=1\n");
    }
    ASSERT_EQ(symlink("elsewhere/hop", windows_file("hop").c_str()), 0);
    ASSERT_EQ(symlink("real.ini", windows_file("elsewhere/hop").c_str()), 0);
    ASSERT_EQ(symlink(GetParam().link, windows_file("control.ini").c_str()), 0);

    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "control.ini"));
    EXPECT_EQ(read_file(target), GetParam().target_exists ? "[s]\nk=2\n" : "[s]\r\nk=2\r\n");
    struct stat info {};
    ASSERT_EQ(lstat(windows_file("control.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The lock lies beside the file written, so that writers through any of its names meet.
    EXPECT_EQ(stat((target + ".lock").c_str(), &info), 0);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 0, "control.ini"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedProfile,
                         ::testing::Values(LinkCase{"Relative", "elsewhere/real.ini", true},
                                           LinkCase{"ThroughAChainOfLinks", "hop", true},
                                           LinkCase{"ToAFileNotYetMade", "elsewhere/real.ini",
                                                    false}),
                         test_support::case_name);

TEST_F(ProfileFileKinds, AReadOnlyFileIsNotReplaced)
{
    write_file(windows_file("control.ini"), "[s]\nk=old\n");
    ASSERT_EQ(chmod(windows_file("control.ini").c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
    EXPECT_EQ(read_file(windows_file("control.ini")), "[s]\nk=old\n");
    struct stat info {};
    ASSERT_EQ(stat(windows_file("control.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(listing(), std::set<std::string>{"control.ini"});
}

}  // namespace
