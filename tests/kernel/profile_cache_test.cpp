// The last known text of a profile file: a file that was read and cannot be read any more
// answers with what it held, whichever way it was lost; a file that was never there gives the
// defaults; every read still goes to the file while it can be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "kernel_fixture.h"
#include "test_support/case_name.h"
#include "test_support/unprivileged.h"
#include "win16/kernel.h"

namespace {

class ProfileCache : public kernel_test::KernelTest {
protected:
    // The default "none" is a text no test writes, so it shows that no value was found, as opposed
    // to a stored "0" or "1".
    std::string flag()
    {
        char buffer[16];
        GetPrivateProfileString("ScreenSaver.Brevanto", "PWProtected", "none", buffer,
                                sizeof buffer, "control.ini");
        return buffer;
    }
};

struct LossCase {
    const char* name;
    // Gets the path of the Windows directory and makes control.ini in it impossible to read as a
    // file.
    std::function<void(const std::string& windows)> lose;
};

void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name;
}

class LostProfile : public ProfileCache, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostProfile, AnswersWithWhatItHeld)
{
    const std::string windows = m_windows.path();
    write_file(windows_file("control.ini"), "[ScreenSaver.Brevanto]\nPWProtected=1\n");
    // This read has to come before the loss, since it is what gives the kernel a text to remember.
    // Without it the later reads would have only their defaults to give.
    ASSERT_EQ(flag(), "1");
    // As an ordinary user, since the superuser would still read a file without read rights.
    test_support::as_unprivileged_user({windows}, [&] {
        GetParam().lose(windows);
        EXPECT_EQ(flag(), "1");
        // The default is 0 here, so a 1 can come only from the remembered text.
        EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Brevanto", "PWProtected", 0, "control.ini"),
                  1u);
    });
    // Only the DirectoryRenamed case leaves a ".moved" directory, and it must get its old name
    // back for the fixture to remove it. In the other cases the source does not exist and the call
    // changes nothing.
    rename((windows + ".moved").c_str(), windows.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostProfile,
    ::testing::Values(LossCase{"Removed",
                               [](const std::string& w) {
                                   ASSERT_EQ(unlink((w + "/control.ini").c_str()), 0);
                               }},
                      LossCase{"MadeUnreadable",
                               [](const std::string& w) {
                                   ASSERT_EQ(chmod((w + "/control.ini").c_str(), 0), 0);
                               }},
                      LossCase{"DirectoryRenamed",
                               [](const std::string& w) {
                                   // The file itself is untouched here, but its old path no longer
                                   // leads to it.
                                   ASSERT_EQ(rename(w.c_str(), (w + ".moved").c_str()), 0);
                               }},
                      LossCase{"ReplacedByAFifo",
                               [](const std::string& w) {
                                   ASSERT_EQ(unlink((w + "/control.ini").c_str()), 0);
                                   // The path exists and its mode allows reading, yet a plain
                                   // blocking open would wait for a writer that never comes.
                                   ASSERT_EQ(mkfifo((w + "/control.ini").c_str(), 0600), 0);
                               }},
                      LossCase{"ReplacedByADirectory",
                               [](const std::string& w) {
                                   ASSERT_EQ(unlink((w + "/control.ini").c_str()), 0);
                                   // The name is found again, but a directory has no bytes to read
                                   // as a profile.
                                   ASSERT_EQ(mkdir((w + "/control.ini").c_str(), 0700), 0);
                               }}),
    test_support::case_name);

TEST_F(ProfileCache, AFileNeverThereGivesTheDefaults)
{
    EXPECT_EQ(flag(), "none");
    // Nothing was ever read under this name, so a FIFO appearing there has no earlier text to fall
    // back on.
    ASSERT_EQ(mkfifo(windows_file("control.ini").c_str(), 0600), 0);
    EXPECT_EQ(flag(), "none");
}

TEST_F(ProfileCache, EveryReadThatCanReachTheFileSeesItsChanges)
{
    write_file(windows_file("control.ini"), "[ScreenSaver.Brevanto]\nPWProtected=1\n");
    ASSERT_EQ(flag(), "1");
    // The remembered text says 1 at this point, so the 0 below shows that the file comes before
    // the memory.
    write_file(windows_file("control.ini"), "[ScreenSaver.Brevanto]\nPWProtected=0\n");
    EXPECT_EQ(flag(), "0");
    write_file(windows_file("control.ini"), "");
    EXPECT_EQ(flag(), "none") << "an empty file is read, not lost";
}

TEST_F(ProfileCache, AWriteIsWhatALostFileAnswersWith)
{
    // No read comes between this write and the unlink, so the 1 below can come only from the text
    // that the write left in memory.
    ASSERT_TRUE(
        WritePrivateProfileString("ScreenSaver.Brevanto", "PWProtected", "1", "control.ini"));
    ASSERT_EQ(unlink(windows_file("control.ini").c_str()), 0);
    EXPECT_EQ(flag(), "1");
}

}  // namespace
