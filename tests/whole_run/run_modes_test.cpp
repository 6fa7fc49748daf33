// How a run ends in each mode: the configuration dialog with 1 whatever ends it, and a second
// saver, started as a program while another process of the module runs with the same Windows
// directory, with 0 at once and one line on standard error that says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <win16/module.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "saver_scene.h"

extern char** environ;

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

    std::vector<std::string> settings = {"VORNELIX_BACKEND=headless", "VORNELIX_WINDIR=" + folder,
                                         "VORNELIX_HEADLESS_SCRIPT=" + folder + "/script"};
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.push_back(*entry);
    }
    for (std::string& setting : settings) {
        environment.push_back(setting.data());
    }
    environment.push_back(nullptr);
    std::string name = program;
    std::string mode = "/s";
    char* argv[] = {name.data(), mode.data(), nullptr};
    const std::string errors = folder + "/errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream told(errors);
    std::stringstream text;
    text << told.rdbuf();
    EXPECT_EQ(text.str(),
              "vornelix: another instance of the saver or its configuration dialog is running "
              "with this Windows directory; not starting a second one.\n");
    // It made no window, so nothing was shown before the script would have ended it.
    struct stat info {};
    EXPECT_NE(stat(shot.c_str(), &info), 0);
}

}  // namespace
