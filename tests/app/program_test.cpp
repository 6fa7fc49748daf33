// The built program's start-up as a user meets it: --help and --version answer without a
// screen, a start without an X display says what is missing and ends with 2, a protected
// saver declines a Wayland session with 3, and the run modes still reach the module.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/vornelix";

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat info {};
        // A skip in SetUp keeps the test body from running, while TearDown still runs; remove_all
        // accepts a folder that was never made.
        if (stat(PROGRAM.c_str(), &info) != 0) GTEST_SKIP() << "the program is not built";
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A headless run in a Windows directory of the test's own, ended by the script's steps.
    test_support::ProgramRun RunHeadless(const std::string& mode, const std::string& script,
                                         std::vector<std::string> environment = {})
    {
        const std::string script_path = (m_dir / "script").string();
        std::ofstream(script_path) << script;
        environment.insert(environment.end(),
                           {"VORNELIX_BACKEND=headless", "VORNELIX_HEADLESS_SIZE=640x480",
                            "VORNELIX_HEADLESS_SCRIPT=" + script_path,
                            "VORNELIX_WINDIR=" + (m_dir / "windows").string()});
        return test_support::run_program(PROGRAM, {mode}, environment);
    }

    fs::path m_dir =
        fs::temp_directory_path() / ("vornelix-program-test-" + std::to_string(getpid()));
};

TEST_F(Program, HelpPrintsTheUsageAndEndsWithZero)
{
    const test_support::ProgramRun run = test_support::run_program(PROGRAM, {"--help"}, {});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.rfind("Usage: vornelix ", 0), 0u) << run.out;
    for (const char* named : {"/s", "/c", "--version", "DISPLAY", "VORNELIX_WINDIR", "control.ini"})
        EXPECT_NE(run.out.find(named), std::string::npos) << named;
    EXPECT_EQ(run.err, "");
}

TEST_F(Program, VersionNamesTheSaverByItsModuleDescription)
{
    const test_support::ProgramRun run = test_support::run_program(PROGRAM, {"--version"}, {});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "vornelix (Brevanto Calendar) " VORNELIX_VERSION "\n");
}

TEST_F(Program, WithoutAnXDisplaySaysSoAndEndsWithTwo)
{
    for (const char* mode : {"/s", "/c"}) {
        const test_support::ProgramRun run =
            test_support::run_program(PROGRAM, {mode}, {"DISPLAY="});
        EXPECT_EQ(run.exit_code, 2) << mode;
        EXPECT_NE(run.err.find("needs an X display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("DISPLAY"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("XWayland"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// SDL uses its X11 driver only: a display that cannot be opened must not start another one.
TEST_F(Program, AnXDisplayThatCannotBeOpenedIsNamedAndEndsWithTwo)
{
    const test_support::ProgramRun run = test_support::run_program(
        PROGRAM, {"/s"}, {"DISPLAY=:9999", "VORNELIX_WINDIR=" + m_dir.string()});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("DISPLAY=\":9999\" cannot be opened"), std::string::npos) << run.err;
}

// The X display here cannot be opened: a start that is not declined ends with 2 for that.
TEST_F(Program, AProtectedSaverDeclinesAWaylandSessionWithThree)
{
    struct Start {
        std::string mode;
        const char* protection;
        std::string session;
        int exit_code;
    };
    const std::vector<Start> starts = {
        {"/s", "1", "WAYLAND_DISPLAY=wayland-0", 3}, {"-S", "1", "XDG_SESSION_TYPE=wayland", 3},
        {"/s", "0", "WAYLAND_DISPLAY=wayland-0", 2}, {"-root", "1", "WAYLAND_DISPLAY=wayland-0", 2},
        {"/c", "1", "WAYLAND_DISPLAY=wayland-0", 2}, {"/s", "1", "XDG_SESSION_TYPE=x11", 2},
    };
    fs::create_directories(m_dir / "windows");
    for (const Start& start : starts) {
        std::ofstream(m_dir / "windows" / "control.ini")
            << "[ScreenSaver.Brevanto]\nPWProtected=" << start.protection << "\n";
        const test_support::ProgramRun run = test_support::run_program(
            PROGRAM, {start.mode},
            {"DISPLAY=:9999", "VORNELIX_WINDIR=" + (m_dir / "windows").string(), start.session});
        const std::string told =
            start.mode + ", protection " + start.protection + ", " + start.session + ": " + run.err;
        EXPECT_EQ(run.exit_code, start.exit_code) << told;
        const bool declined = run.err.find("cannot lock a Wayland session") != std::string::npos;
        EXPECT_EQ(declined, start.exit_code == 3) << told;
    }
}

TEST_F(Program, ABadWindowToDrawInIsNamedAndEndsWithTwo)
{
    struct BadStart {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string told;
    };
    const std::vector<BadStart> starts = {
        {{"-window-id", "12abc"}, {}, "-window-id \"12abc\" is not a window id"},
        {{"--window-id"}, {}, "--window-id needs a window id"},
        {{}, {"XSCREENSAVER_WINDOW=garbage"}, "XSCREENSAVER_WINDOW=\"garbage\""},
        {{"-root", "/c"}, {}, "only the saver"},
        {{"-root"}, {"VORNELIX_BACKEND=headless"}, "headless backend"},
    };
    for (const BadStart& start : starts) {
        const test_support::ProgramRun run =
            test_support::run_program(PROGRAM, start.arguments, start.environment);
        EXPECT_EQ(run.exit_code, 2) << start.told;
        EXPECT_NE(run.err.find(start.told), std::string::npos) << run.err;
    }
}

TEST_F(Program, AnUnknownBackendEndsWithTwo)
{
    const test_support::ProgramRun run =
        test_support::run_program(PROGRAM, {"/s"}, {"VORNELIX_BACKEND=framebuffer"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("unknown backend \"framebuffer\""), std::string::npos) << run.err;
}

TEST_F(Program, TheRunModesStillReachTheModule)
{
    // The two modes end with different codes, 0 for the saver closed by the space key and 1 for
    // the dialog cancelled by Escape, so a mix-up of the modes would show. The spellings /S and
    // /c:1234 also check that variants of the options get through.
    EXPECT_EQ(RunHeadless("/S", "300 key 0x20\n").exit_code, 0) << "the saver, ended by a key";
    EXPECT_EQ(RunHeadless("/c:1234", "300 key 0x1B\n").exit_code, 1)
        << "the configuration dialog, cancelled";
}

// A window id left in the environment of a launcher's saver must not make it a display mode,
// which would lock nothing.
int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(Program, TheSaverAskedForByNameIgnoresXScreenSaverWindowAndSaysSo)
{
    const test_support::ProgramRun run =
        RunHeadless("/s", "300 key 0x20\n", {"XSCREENSAVER_WINDOW=0x400007"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.rfind("vornelix: XSCREENSAVER_WINDOW is ignored", 0), 0u) << run.err;
    // Only the program's own lines: a sanitizer build adds a report of its suppressions.
    EXPECT_EQ(CountOccurrences(run.err, "vornelix: "), 1) << run.err;
}

}  // namespace
