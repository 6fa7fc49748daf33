// Whole runs on a display of 192 dpi, as a desktop set to twice the size tells it: the
// configuration dialog, the Enter Password dialog and a message box are twice as large as on a
// 96-dpi screen, sharp (golden images), and answer the mouse and the keyboard where they now
// stand; the photo keeps the screen's own pixels.
#include <gtest/gtest.h>
#include <win16/module.h>

#include <cstdlib>
#include <string>

#include "config_dialog_run.h"
#include "resources/resource_ids.h"
#include "saver_scene.h"
#include "test_support/message_box.h"

namespace {

using scene::Near;

// Two fixtures start the program on the same large display: ConfigAt192Dpi for the configuration
// dialog and SaverAt192Dpi for the running saver with its password dialog. Timed steps measure a
// window and compare it with its golden image while it is up, and keep the results in locals,
// because the window is gone when Run returns and the checks are made. Clicks are aimed through
// the controls' current rectangles, so they also show that the mouse finds the controls at their
// new places.
constexpr backend::Size DISPLAY{1280, 1024};
// Twice the usual 96, hence the factor 2 in the size checks below.
constexpr int DPI = 192;
// The windows' sizes on a 96-dpi screen, frames included.
constexpr SIZE CONFIGURE_AT_96{328, 355};
constexpr SIZE ENTER_PASSWORD_AT_96{306, 183};
// What rounding the base units may add or take.
constexpr int ROUNDING = 4;

constexpr uint32_t RED = 0xE01010;
constexpr uint32_t BLACK = 0x000000;

std::string Golden(const std::string& name)
{
    return std::string(VORNELIX_SOURCE_DIR) + "/tests/whole_run/golden/" + name + ".png";
}

// Measures the whole window with its frame, as the 96-dpi sizes above do. The casts are needed
// because SIZE has 16-bit members here.
SIZE SizeOf(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    return SIZE{static_cast<int16_t>(frame.right - frame.left),
                static_cast<int16_t>(frame.bottom - frame.top)};
}

class ConfigAt192Dpi : public ConfigDialogRun {
protected:
    ConfigAt192Dpi() : ConfigDialogRun(DISPLAY, DPI) {}

    // emplace leaves an IMAGE DIR that the caller has set. Three photos are needed, as one test
    // selects row 2.
    void Prepare(std::map<std::string, std::string> settings)
    {
        scene::WritePhotos(Folder(), {{"AB9301.IMJ", 64, 48, 0xC02020},
                                      {"AB9302.IMJ", 64, 48, 0x20C020},
                                      {"AB9303.IMJ", 64, 48, 0x2020C0}});
        settings.emplace("IMAGE DIR", Folder());
        scene::WriteControlIni(Windows(), settings);
    }

    bool Checked(int16_t id) const { return IsDlgButtonChecked(Dialog(), id) != 0; }
    std::string DelayText() const
    {
        std::array<char, 16> text{};
        GetDlgItemText(Dialog(), CYCLE_DELAY_TEXT, text.data(), static_cast<int16_t>(text.size()));
        return text.data();
    }
    // A click a few pixels inside the upper arrow of the delay's scroll bar.
    void ClickUpperArrow()
    {
        // The rectangle is asked for at the time of the click, so the middle of the bar is right
        // at either size; four pixels down is within the upper arrow.
        RECT rect{};
        GetClientRect(Control(CYCLE_DELAY_ARROWS), &rect);
        POINT where{static_cast<int16_t>(rect.right / 2), 4};
        ClientToScreen(Control(CYCLE_DELAY_ARROWS), &where);
        m_platform.click(where.x, where.y);
    }
};

TEST_F(ConfigAt192Dpi, TheDialogIsTwiceItsSizeAt96DpiAndSharp)
{
    Prepare({{"DISPLAY", "2005"}, {"INDEX", "1"}, {"PWProtected", "1"}, {"CYCLE_DELAY", "10"}});
    // Both start with values that fail the checks, so a step that never ran cannot pass for a good
    // result.
    SIZE size{};
    ::testing::AssertionResult look = ::testing::AssertionFailure() << "never shown";
    m_run.At(200, [&] {
        size = SizeOf(Dialog());
        look = test_support::matches_golden_window(m_platform, Dialog(), Golden("configure_192"));
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    // 2 x 328 = 656, so widths from 652 to 660 pass; for the height, 2 x 355 = 710 allows 706 to
    // 714.
    EXPECT_NEAR(size.cx, 2 * CONFIGURE_AT_96.cx, ROUNDING);
    EXPECT_NEAR(size.cy, 2 * CONFIGURE_AT_96.cy, ROUNDING);
    EXPECT_TRUE(look);
}

TEST_F(ConfigAt192Dpi, EveryKindOfControlAnswersTheMouseAndTheKeyboard)
{
    Prepare(
        {{"DISPLAY", "2004"}, {"COLOR FLAG", "2019"}, {"PWProtected", "0"}, {"CYCLE_DELAY", "10"}});
    m_run.At(100, [&] { Click(Control(COLOR_GRAYSCALE)); });
    m_run.At(200, [&] {
        EXPECT_TRUE(Checked(COLOR_GRAYSCALE));
        Click(Control(DISPLAY_SELECT));
    });
    m_run.At(300, [&] {
        EXPECT_TRUE(Checked(DISPLAY_SELECT));
        // The list takes clicks in the Select mode, which the step before has switched on.
        m_platform.click_list_row(Control(PHOTO_LIST_BOX), 2);
    });
    m_run.At(400, [&] { ClickUpperArrow(); });
    m_run.At(500, [&] {
        EXPECT_EQ(DelayText(), " 11");
        Click(Control(PASSWORD_CHECK_BOX));
    });
    m_run.At(600, [&] { EXPECT_TRUE(Checked(PASSWORD_CHECK_BOX)); });
    // Alt+T takes the focus to the delay's arrows, Up counts on; Alt+P turns protection off
    // again; Enter is OK.
    m_run.Script("700 key 0x54 116 alt\n800 key 0x26\n900 key 0x50 112 alt\n");
    m_run.At(1000, [&] {
        // The mouse took the delay from 10 to 11 and the Up key to 12. The check box was set by
        // the mouse and cleared by Alt+P, so PWProtected is stored as 0 again.
        EXPECT_EQ(DelayText(), " 12");
        EXPECT_FALSE(Checked(PASSWORD_CHECK_BOX));
        m_platform.key(VK_RETURN);
    });
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(Setting("COLOR FLAG"), "2020");
    EXPECT_EQ(Setting("DISPLAY"), "2005");
    EXPECT_EQ(Setting("INDEX"), "2");
    EXPECT_EQ(Setting("CYCLE_DELAY"), "12");
    EXPECT_EQ(Setting("PWProtected"), "0");
}

TEST_F(ConfigAt192Dpi, AMessageBoxIsDrawnAtTheScreensSize)
{
    Prepare({{"PWProtected", "1"}});
    m_run.At(100, [&] { Click(Control(SET_PASSWORD_BUTTON)); });
    // Two different words, with Tab between the fields, so that Enter brings up the message that
    // they do not match.
    m_run.Script("200 type one\n300 key 0x09\n400 type two\n500 key 0x0D\n");
    test_support::MessageBoxContents box;
    ::testing::AssertionResult look = ::testing::AssertionFailure() << "never shown";
    m_run.At(600, [&] {
        box = test_support::read_message_box(GetActiveWindow());
        look = test_support::matches_golden_window(m_platform, GetActiveWindow(),
                                                   Golden("message_box_192"));
    });
    // Enter answers the box, the first Escape closes the password dialog and the second the
    // configuration dialog.
    m_run.Script("700 key 0x0D\n800 key 0x1B\n900 key 0x1B\n");
    EXPECT_EQ(m_run.Run("/c"), 1);
    EXPECT_EQ(box.icon, LoadIcon(0, IDI_HAND));
    EXPECT_NE(box.text.find("match"), std::string::npos) << box.text;
    EXPECT_TRUE(look);
}

class SaverAt192Dpi : public ::testing::Test {
protected:
    SaverAt192Dpi() : m_platform(PlatformAt192Dpi()), m_run(m_platform) {}

    // Static because it is called in the initializer list, before m_platform exists.
    static test_support::PlatformSetup PlatformAt192Dpi()
    {
        test_support::PlatformSetup setup;
        setup.display = DISPLAY;
        setup.dpi = DPI;
        setup.resources = &ModuleResources;
        return setup;
    }

    // Must stay declared before m_run, which is constructed from it and must be destroyed first.
    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

TEST_F(SaverAt192Dpi, ThePhotoKeepsThePixelsAndTheEnterPasswordDialogGrows)
{
    const std::string photos = m_platform.windows_directory() + "/photos";
    scene::WritePhotos(photos, {{"A.IMJ", 320, 240, RED}});
    scene::WriteControlIni(m_platform.windows_directory(),
                           {{"IMAGE DIR", photos}, {"DISPLAY", "2005"}, {"PWProtected", "1"}},
                           "secret");
    m_run.ShotAt(400, "photo");
    // A key press during the show brings up the password dialog, as PWProtected is 1.
    m_run.At(500, [this] { m_platform.key('A', 'a'); });
    SIZE size{};
    ::testing::AssertionResult look = ::testing::AssertionFailure() << "never shown";
    m_run.At(1000, [&] {
        HWND dialog = m_platform.find_window(nullptr, "Brevanto Calendar");
        size = SizeOf(dialog);
        look =
            test_support::matches_golden_window(m_platform, dialog, Golden("enter_password_192"));
    });
    m_run.Script("1100 type secret\n1200 key 0x0D 13\n");
    // Stays false only if the show has ended before 2000; a refused password would leave it
    // running and let the step set this.
    bool ranOn = false;
    m_run.At(2000, [&] { ranOn = true; });
    EXPECT_EQ(m_run.Run(), 0) << "the right password, typed into the larger dialog, ends the show";
    EXPECT_FALSE(ranOn);

    // 320 x 240 pixels in the middle of a screen whose largest coordinates are 1279, 1023.
    EXPECT_TRUE(Near(m_run.PixelOf("photo", 479, 391), RED));
    // The left edge is (1279 - 320) / 2 = 479 and the top (1023 - 240) / 2 = 391, both rounded
    // down, so the last red pixel is at 479 + 319 = 798 and 391 + 239 = 630. The black checks lie
    // one pixel outside; a photo enlarged with the dialogs would cover them.
    EXPECT_TRUE(Near(m_run.PixelOf("photo", 798, 630), RED));
    EXPECT_EQ(m_run.PixelOf("photo", 478, 391), BLACK);
    EXPECT_EQ(m_run.PixelOf("photo", 799, 630), BLACK);
    // 2 x 306 = 612 and 2 x 183 = 366, each give or take 4.
    EXPECT_NEAR(size.cx, 2 * ENTER_PASSWORD_AT_96.cx, ROUNDING);
    EXPECT_NEAR(size.cy, 2 * ENTER_PASSWORD_AT_96.cy, ROUNDING);
    EXPECT_TRUE(look);
}

}  // namespace
