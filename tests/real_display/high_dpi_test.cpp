// The built program in configuration mode on an X display whose desktop says 192 dpi
// (Xft.dpi, merged by xrdb): the dialog comes up twice its 96-dpi size, 328 x 355, and a click
// where its larger Grayscale button stands chooses it; VORNELIX_SCALE=1 keeps it small.
#include <gtest/gtest.h>
#include <headless/png_file.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "desktop_session.h"
#include "test_support/case_name.h"

namespace real_display {
namespace {

namespace fs = std::filesystem;

struct ScaleCase {
    const char* name;
    const char* scale;  // VORNELIX_SCALE, empty for none
    int width;          // of the dialog's window
    int height;
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class HighDpiDisplay : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_dpi_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        m_windows = m_directory + "/windows";
        fs::create_directories(m_windows);
        std::ofstream(m_windows + "/control.ini")
            << "[ScreenSaver.Brevanto]\nIMAGE DIR=" << m_directory << "\nCOLOR FLAG=2019\n";
        std::ofstream(m_directory + "/resources") << "Xft.dpi: 192\n";
        m_session = std::make_unique<DesktopSession>(1600, 1200);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        ASSERT_TRUE(m_session->run({"xrdb", "-merge", m_directory + "/resources"}));
    }

    void TearDown() override
    {
        m_session.reset();
        fs::remove_all(m_directory);
    }

    // The window's size as the X server has it.
    void window_size(const std::string& window, int& width, int& height) const
    {
        std::string shell;
        ASSERT_TRUE(m_session->run({"xdotool", "getwindowgeometry", "--shell", window}, &shell));
        std::istringstream lines(shell);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
        }
    }

    std::string control_ini() const
    {
        std::ifstream file(m_windows + "/control.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string m_directory;
    std::string m_windows;
    std::unique_ptr<DesktopSession> m_session;
};

TEST_P(HighDpiDisplay, TheDialogHasTheDesktopsSizeAndAnswersWhereItIsDrawn)
{
    const ScaleCase& scale = GetParam();
    std::vector<std::string> environment{"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + m_windows,
                                         "PATH=" + m_directory};
    if (scale.scale[0] != '\0') environment.push_back(std::string("VORNELIX_SCALE=") + scale.scale);
    Client program =
        m_session->start({std::string(VORNELIX_BINARY_DIR) + "/vornelix", "/c"}, environment);
    const std::string window = m_session->wait_for_window("Brevanto");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(m_session->wait_for_focus(window));
    int width = 0;
    int height = 0;
    window_size(window, width, height);
    EXPECT_NEAR(width, scale.width, 4);
    EXPECT_NEAR(height, scale.height, 4);
    const Screenshot shown = m_session->screen_when([](const Screenshot& shot) {
        return shot.count_unlike(0, 0, shot.width, shot.height, 0) > 0;
    });
    headless::write_png(
        std::string(VORNELIX_BINARY_DIR) + "/real_display_dpi_" + scale.name + ".png",
        shown.pixels.data(), shown.width, shown.height, shown.width);
    // The Grayscale button's middle, (33, 46) in dialog units, where the 96-dpi window has it
    // (a frame of 4 and a caption of 19 pixels around a client area of 320 x 328 for 183 x 202
    // units), grown with the window.
    const double across = width / 328.0;
    const int x = static_cast<int>(across * (4 + 33 * 320 / 183.0));
    const int y = static_cast<int>(across * (4 + 19 + 46 * 328 / 202.0));
    ASSERT_TRUE(m_session->run({"xdotool", "mousemove", "--window", window, std::to_string(x),
                                std::to_string(y), "click", "1"}));
    ASSERT_TRUE(m_session->run({"xdotool", "key", "--delay", "100", "alt+o"}));
    EXPECT_EQ(program.wait_exit(10000), 1);
    EXPECT_NE(control_ini().find("COLOR FLAG=2020"), std::string::npos) << control_ini();
}

INSTANTIATE_TEST_SUITE_P(Scales, HighDpiDisplay,
                         ::testing::Values(ScaleCase{"XftDpi192", "", 2 * 328, 2 * 355},
                                           ScaleCase{"ScaleOneOverXftDpi", "1", 328, 355}),
                         test_support::case_name);

}  // namespace
}  // namespace real_display
