// The built program started with its Windows directory given relative to the directory it was
// started in: building the photo catalogue makes the photo folder the current directory, and
// the settings must still be read from and written to the Windows directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "saver_scene.h"
#include "test_support/case_name.h"
#include "test_support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct RelativeCase {
    const char* name;
    // The environment that names the Windows directory, relative to the start directory.
    std::vector<std::string> settings;
    // Where the Windows directory then lies, relative to the start directory.
    const char* windowsDirectory;
};

void PrintTo(const RelativeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RelativeWindowsDirectory : public ::testing::TestWithParam<RelativeCase> {
protected:
    RelativeWindowsDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "vornelix-relative-XXXXXX").string();
        m_start = mkdtemp(pattern.data());
        m_windows = m_start + "/" + GetParam().windowsDirectory;
        fs::create_directories(m_windows);
        m_photos = m_windows + "/photos";
        scene::WritePhotos(m_photos, {{"A.IMJ", 64, 48, 0xC02020}, {"B.IMJ", 64, 48, 0x20C020}});
    }

    ~RelativeWindowsDirectory() override
    {
        std::error_code ignored;
        fs::remove_all(m_start, ignored);
    }

    // Runs the program headless in the start directory with the case's environment and the
    // script; its exit status, or -1 when it did not end by itself.
    int RunProgram(const char* mode, const std::string& script)
    {
        const std::string scriptPath = m_start + "/script";
        std::ofstream(scriptPath) << script << "9000 terminate\n";
        std::vector<std::string> settings = GetParam().settings;
        settings.push_back("VORNELIX_BACKEND=headless");
        settings.push_back("VORNELIX_HEADLESS_SCRIPT=" + scriptPath);
        test_support::ProgramStart start;
        start.program = std::string(VORNELIX_BINARY_DIR) + "/vornelix";
        start.arguments = {mode};
        start.environment = settings;
        // Neither the test's home nor its configuration folder may choose the directory.
        start.unset = {"HOME", "XDG_CONFIG_HOME"};
        start.directory = m_start;
        return test_support::run_program(start).exit_code;
    }

    std::string Control() const
    {
        std::ifstream in(m_windows + "/control.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_start;
    std::string m_windows;
    std::string m_photos;
};

TEST_P(RelativeWindowsDirectory, AProtectedSaverAsksForThePasswordAfterListingPhotos)
{
    scene::WriteControlIni(m_windows, {{"IMAGE DIR", m_photos}, {"PWProtected", "1"}}, "secret");
    const std::string asked = m_start + "/asked.png";
    // The key comes long after the first tick has listed the photos.
    EXPECT_EQ(RunProgram("/s", "1000 key 0x20\n1500 screenshot " + asked +
                                   "\n1600 type secret\n1700 key 0x0D 13\n"),
              0);
    struct stat info {};
    EXPECT_EQ(stat(asked.c_str(), &info), 0) << "the key ended the saver without the password";
}

TEST_P(RelativeWindowsDirectory, OkOfTheConfigurationDialogWritesIntoTheWindowsDirectory)
{
    scene::WriteControlIni(m_windows, {{"IMAGE DIR", m_photos}, {"DISPLAY", "2005"}});
    EXPECT_EQ(RunProgram("/c", "1000 key 0x0D 13\n"), 1);
    const std::string written = Control();
    EXPECT_NE(written.find("DISPLAY=2005"), std::string::npos) << written;
    EXPECT_NE(written.find("CYCLE_DELAY=10"), std::string::npos) << written;
    EXPECT_FALSE(fs::exists(m_photos + "/control.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, RelativeWindowsDirectory,
    ::testing::Values(RelativeCase{"WindowsDirectory", {"VORNELIX_WINDIR=windows"}, "windows"},
                      RelativeCase{"Home", {"HOME=home"}, "home/.config/vornelix"},
                      RelativeCase{"RelativeConfigHomeIsIgnored",
                                   {"HOME=home", "XDG_CONFIG_HOME=config"},
                                   "home/.config/vornelix"}),
    test_support::case_name);

}  // namespace
