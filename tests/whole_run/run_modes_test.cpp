// How a run ends in each mode: the configuration dialog with 1 whatever ends it, and a second
// saver, started as a program while another process of the module runs with the same Windows
// directory, with 0 at once and one line on standard error that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <win16/module.h>

#include <fstream>
#include <string>
#include <vector>

#include "saver_scene.h"
#include "test_support/program_run.h"

namespace {

class RunModes : public ::testing::Test {
protected:
    static test_support::PlatformSetup Resources()
    {
        test_support::PlatformSetup setup;
        setup.resources = &ModuleResources;
        return setup;
    }

    RunModes() : m_platform(Resources()), m_run(m_platform) {}

    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

TEST_F(RunModes, TheConfigurationDialogEndsWithOneOnOk)
{
    m_run.Script("500 key 0x0D 13\n");
    EXPECT_EQ(m_run.Run("/c"), 1);
}

TEST_F(RunModes, TheConfigurationDialogEndsWithOneOnCancel)
{
    m_run.Script("500 key 0x1B\n");
    EXPECT_EQ(m_run.Run(""), 1);
}

TEST_F(RunModes, ASaverStartedWhileAnotherRunsEndsAtOnce)
{
    const std::string program = std::string(VORNELIX_BINARY_DIR) + "/vornelix";
    // This test's platform holds the Windows directory as a running process of the module.
    const std::string folder = m_platform.windows_directory();
    scene::WritePhotos(folder + "/photos", {{"A.IMJ", 64, 48, 0xC02020}});
    scene::WriteControlIni(folder, {{"IMAGE DIR", folder + "/photos"}});
    const std::string shot = folder + "/shown.png";
    std::ofstream(folder + "/script") << "500 screenshot " << shot << "\n1000 key 0x20\n";

    const test_support::ProgramRun run =
        test_support::run_program(program, {"/s"},
                                  {"VORNELIX_BACKEND=headless", "VORNELIX_WINDIR=" + folder,
                                   "VORNELIX_HEADLESS_SCRIPT=" + folder + "/script"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err,
              "vornelix: another instance of the saver or its configuration dialog is running "
              "with this Windows directory; not starting a second one.\n");
    // It made no window, so nothing was shown before the script would have ended it.
    struct stat info {};
    EXPECT_NE(stat(shot.c_str(), &info), 0);
}

}  // namespace
