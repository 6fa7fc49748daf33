// The built program in saver mode on a real X display with the SDL backend, driven by xdotool
// as a person at the screen would: the show starts, steps through the photos and ends on a key;
// with a password, the Enter Password dialog stands centred over the photo, refuses a wrong
// password and lets the right one end the saver.
#include <gtest/gtest.h>
#include <headless/png_file.h>
#include <jpeg_writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "desktop_session.h"
#include "saver_support/control_ini.h"

namespace real_display {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr uint32_t RED = 0xE01010;
constexpr uint32_t GREEN = 0x10C020;
constexpr uint32_t BLUE = 0x2030E0;
// A 320 x 240 photo on 640 x 480 stands at 159, 119 to 478, 358.
constexpr int PHOTO_X = 159;
constexpr int PHOTO_Y = 119;
constexpr int PHOTO_W = 320;
constexpr int PHOTO_H = 240;

void WritePlainPhoto(const std::string& path, uint32_t colour)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < PHOTO_W * PHOTO_H; ++i) {
        pixels.push_back(static_cast<uint8_t>(colour >> 16));
        pixels.push_back(static_cast<uint8_t>(colour >> 8));
        pixels.push_back(static_cast<uint8_t>(colour));
    }
    ASSERT_TRUE(photo_making::WriteJpegFile(path.c_str(), pixels.data(), PHOTO_W, PHOTO_H, 95,
                                            false, false));
}

class SaverProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/xtest_saver_XXXXXX";
        ASSERT_NE(mkdtemp(directory), nullptr);
        m_directory = directory;
        mkdir((m_directory + "/photos").c_str(), 0755);
        mkdir((m_directory + "/windows").c_str(), 0700);
        m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    }

    void TearDown() override { std::filesystem::remove_all(m_directory); }

    void WriteControlIni(std::map<std::string, std::string> settings,
                         const std::string& password = "")
    {
        settings.emplace("IMAGE DIR", m_directory + "/photos");
        saver_support::WriteControlIni(m_directory + "/windows", settings, password);
    }

    Client StartSaver() const
    {
        return m_session->start(
            {std::string(VORNELIX_BINARY_DIR) + "/vornelix", "/s"},
            {"VORNELIX_BACKEND=sdl", "VORNELIX_WINDIR=" + m_directory + "/windows"});
    }

    Screenshot ScreenWhen(const std::function<bool(const Screenshot&)>& wanted) const
    {
        return m_session->screen_when(wanted);
    }

    static bool ShowsPhoto(const Screenshot& shot, uint32_t colour)
    {
        return shot.width == WIDTH &&
               shot.count_unlike(PHOTO_X, PHOTO_Y, PHOTO_W, PHOTO_H, colour, 12) == 0 &&
               shot.count_unlike(0, 0, WIDTH, PHOTO_Y, 0, 0) == 0;
    }

    // A dialog over the middle of the photo: its face in the middle, the photo at the sides.
    static bool ShowsDialogOverPhoto(const Screenshot& shot, uint32_t colour)
    {
        return shot.width == WIDTH && shot.count_unlike(300, 230, 40, 20, colour, 12) > 0 &&
               shot.count_unlike(PHOTO_X, PHOTO_Y, 8, PHOTO_H, colour, 12) == 0 &&
               shot.count_unlike(PHOTO_X, PHOTO_Y, PHOTO_W, 8, colour, 12) == 0 &&
               shot.count_unlike(PHOTO_X, PHOTO_Y + PHOTO_H - 8, PHOTO_W, 8, colour, 12) == 0;
    }

    static bool ShowsNoDialog(const Screenshot& shot, uint32_t colour)
    {
        return shot.width == WIDTH &&
               shot.count_unlike(PHOTO_X, PHOTO_Y, 8, PHOTO_H, colour, 12) == 0 &&
               (shot.count_unlike(300, 230, 40, 20, 0, 0) == 0 ||
                shot.count_unlike(300, 230, 40, 20, colour, 12) == 0);
    }

    void Keep(const Screenshot& shot, const std::string& name) const
    {
        const std::string path =
            std::string(VORNELIX_BINARY_DIR) + "/real_display_saver_" + name + ".png";
        headless::write_png(path, shot.pixels.data(), shot.width, shot.height, shot.width);
    }

    bool Xdotool(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return m_session->run(argv);
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
};

TEST_F(SaverProgram, ShowsThePhotosInTurnAndEndsOnAKey)
{
    WritePlainPhoto(m_directory + "/photos/BR2601.IMJ", RED);
    WritePlainPhoto(m_directory + "/photos/BR2602.IMJ", GREEN);
    WritePlainPhoto(m_directory + "/photos/BR2603.IMJ", BLUE);
    WriteControlIni({{"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    Client saver = StartSaver();

    for (uint32_t colour : {RED, GREEN, BLUE, RED}) {
        Screenshot shot = ScreenWhen([&](const Screenshot& s) { return ShowsPhoto(s, colour); });
        EXPECT_TRUE(ShowsPhoto(shot, colour)) << std::hex << colour;
        Keep(shot, "photo_" + std::to_string(colour));
    }
    ASSERT_TRUE(Xdotool({"key", "space"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
}

TEST_F(SaverProgram, AsksForThePasswordAndRefusesAWrongOne)
{
    WritePlainPhoto(m_directory + "/photos/BR2601.IMJ", RED);
    WriteControlIni({{"DISPLAY", "2005"}, {"PWProtected", "1"}}, "secret");
    Client saver = StartSaver();
    Screenshot shot = ScreenWhen([](const Screenshot& s) { return ShowsPhoto(s, RED); });
    ASSERT_TRUE(ShowsPhoto(shot, RED));

    ASSERT_TRUE(Xdotool({"key", "a"}));
    shot = ScreenWhen([](const Screenshot& s) { return ShowsDialogOverPhoto(s, RED); });
    EXPECT_TRUE(ShowsDialogOverPhoto(shot, RED));
    Keep(shot, "enter_password");

    ASSERT_TRUE(Xdotool({"type", "wrong"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    // The Invalid Password box comes up over the dialog.
    Keep(ScreenWhen([&](const Screenshot& s) { return s.pixels != shot.pixels; }),
         "invalid_password");
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    // The box and the dialog are gone (what they covered is black until the next photo), and
    // the show goes on.
    shot = ScreenWhen([](const Screenshot& s) { return ShowsNoDialog(s, RED); });
    EXPECT_TRUE(ShowsNoDialog(shot, RED));
    Keep(shot, "refused");
    EXPECT_EQ(saver.wait_exit(500), -1);

    // The next wake asks again, and the right password in another case ends the saver.
    ASSERT_TRUE(Xdotool({"mousemove", "20", "20"}));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    shot = ScreenWhen([](const Screenshot& s) { return ShowsDialogOverPhoto(s, RED); });
    ASSERT_TRUE(ShowsDialogOverPhoto(shot, RED));
    ASSERT_TRUE(Xdotool({"type", "SeCret"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_EQ(saver.wait_exit(10000), 0);
}

}  // namespace
}  // namespace real_display
