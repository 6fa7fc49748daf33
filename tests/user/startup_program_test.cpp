// A whole run of a small program of ours through the start-up, headless: its black topmost
// popup of the screen's size, input from a script, its end value as the process's, and the
// screen it showed against a golden image.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless/png_file.h"
#include "test_support/headless_platform.h"
#include "test_support/program_run.h"

namespace {

const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/blackout_program";
const std::string GOLDEN = std::string(VORNELIX_SOURCE_DIR) + "/tests/user/golden/blackout.png";

struct ScriptedRun {
    // Stays -1 if the program could not be started or did not exit normally. A real exit status is
    // 0 to 255, so the two cannot be confused.
    int exit_code = -1;
    std::string screenshot;
};

// Runs the program with these arguments and a script, in a Windows directory of its own.
ScriptedRun run_scripted(const std::vector<std::string>& arguments, const std::string& script)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vornelix-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ScriptedRun run;
    run.screenshot = (dir / "screen.png").string();
    std::string script_path = (dir / "input.txt").string();
    std::ofstream(script_path) << "100 screenshot " << run.screenshot << "\n" << script;
    run.exit_code =
        test_support::run_program(PROGRAM, arguments,
                                  {"VORNELIX_BACKEND=headless", "VORNELIX_HEADLESS_SIZE=64x48",
                                   "VORNELIX_HEADLESS_SCRIPT=" + script_path,
                                   "VORNELIX_WINDIR=" + (dir / "windows").string()})
            .exit_code;
    return run;
}

TEST(StartupProgram, RunsWinMainToItsEndOnScriptedInput)
{
    ScriptedRun run =
        run_scripted({"alpha", "beta gamma"}, "200 click 5 5\n250 click 50 40\n300 key 0x1B 27\n");
    EXPECT_EQ(run.exit_code, 42) << "two clicks, and the command line joined by single blanks";
    headless::Image screen;
    ASSERT_TRUE(headless::read_png(run.screenshot, screen));
    EXPECT_TRUE(
        test_support::matches_golden_image(screen.pixels, screen.width, screen.height, GOLDEN));
    EXPECT_EQ(screen.pixels[0], 0x000000u) << "the popup's black background";
    EXPECT_EQ(screen.pixels[24 * 64 + 32], 0xFFFFFFu) << "its white square";
    std::filesystem::remove_all(std::filesystem::path(run.screenshot).parent_path());
}

TEST(StartupProgram, EndsWhenTheScriptEndsWithoutAQuit)
{
    ScriptedRun run = run_scripted({"other"}, "");
    EXPECT_EQ(run.exit_code, 99) << "the end of the script ends the message loop";
    std::filesystem::remove_all(std::filesystem::path(run.screenshot).parent_path());
}

}  // namespace
