// Whole saver runs: WinMain "/s" on the headless platform with photos, scripted input and
// virtual time, checked by what the screen shows and how the run ends.
#include <gtest/gtest.h>
#include <win16/module.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "host/saver_globals.h"
#include "saver_scene.h"
#include "settings/photo_catalog.h"
#include "slideshow/photo_choice.h"
#include "test_support/case_name.h"

namespace {

using scene::Near;
using scene::Photo;

// Plays complete shows on a 640 x 480 screen and checks which photo is chosen, where it lands,
// when it changes and what closes the saver. A test writes photos and settings with Prepare,
// queues shots, callbacks and script lines, and then calls Run, which returns once the show has
// ended. Shots are kept by name and examined afterwards, but the state of a live window has to be
// caught by a callback during the run. Apart from the test of a second instance, each test queues
// an input that ends its show.
constexpr uint32_t RED = 0xE01010;
constexpr uint32_t GREEN = 0x10C020;
constexpr uint32_t BLUE = 0x2030E0;
constexpr uint32_t BLACK = 0x000000;

class SaverModeTest : public ::testing::Test {
protected:
    SaverModeTest() : m_platform(SaverPlatformSetup()), m_run(m_platform) {}

    static test_support::PlatformSetup SaverPlatformSetup()
    {
        test_support::PlatformSetup setup;
        setup.display = {640, 480};
        setup.resources = &ModuleResources;
        return setup;
    }

    std::string PhotoFolder() const { return m_platform.windows_directory() + "/photos"; }

    void Prepare(const std::vector<Photo>& photos, std::map<std::string, std::string> settings,
                 const std::string& password = "")
    {
        scene::WritePhotos(PhotoFolder(), photos);
        // emplace leaves an existing key alone, so a test that passes its own "IMAGE DIR" keeps
        // it.
        settings.emplace("IMAGE DIR", PhotoFolder());
        scene::WriteControlIni(m_platform.windows_directory(), settings, password);
    }

    // A key press at ms that ends the show.
    void EndAt(uint64_t ms)
    {
        m_run.At(ms, [this] { m_platform.key(VK_SPACE, ' '); });
    }

    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

// One colour for each position, so a single pixel tells which photo is up: index 0 is red, 1
// green, 2 blue.
const std::vector<Photo> THREE_PHOTOS = {
    {"BR2601.IMJ", 320, 240, RED},
    {"BR2602.IMJ", 320, 240, GREEN},
    {"BR2603.IMJ", 320, 240, BLUE},
};

TEST_F(SaverModeTest, ShowsTheFirstPhotoCentredOnBlack)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}, {"CYCLE_DELAY", "10"}});
    m_run.ShotAt(50, "before");
    m_run.ShotAt(500, "first");
    EndAt(600);
    EXPECT_EQ(m_run.Run(), 0);

    EXPECT_EQ(m_run.PixelOf("before", 320, 240), BLACK);
    // A 320 x 240 photo on a screen whose largest coordinates are 639, 479 lands at 159, 119.
    EXPECT_TRUE(Near(m_run.PixelOf("first", 159, 119), RED));
    // The last pixel drawn is 159 + 320 - 1 = 478 across and 119 + 240 - 1 = 358 down. The four
    // black checks below lie one pixel outside each edge, and black is compared exactly because no
    // JPEG rounding touches it.
    EXPECT_TRUE(Near(m_run.PixelOf("first", 478, 358), RED));
    EXPECT_EQ(m_run.PixelOf("first", 158, 119), BLACK);
    EXPECT_EQ(m_run.PixelOf("first", 159, 118), BLACK);
    EXPECT_EQ(m_run.PixelOf("first", 479, 358), BLACK);
    EXPECT_EQ(m_run.PixelOf("first", 478, 359), BLACK);
}

TEST_F(SaverModeTest, WidePhotosStartAtTheEdge)
{
    Prepare({{"A.IMJ", 638, 100, GREEN}}, {{"DISPLAY", "2004"}});
    m_run.ShotAt(500, "wide");
    EndAt(600);
    m_run.Run();
    // 638 is not below 639: drawn from x 0, and still centred in height.
    EXPECT_TRUE(Near(m_run.PixelOf("wide", 0, 189), GREEN));
    // The height is centred as (479 - 100) / 2 = 189, rounded down, so the last row is 189 + 99 =
    // 288. The width covers columns 0 to 637, which leaves column 638 black.
    EXPECT_TRUE(Near(m_run.PixelOf("wide", 637, 288), GREEN));
    EXPECT_EQ(m_run.PixelOf("wide", 638, 189), BLACK);
    EXPECT_EQ(m_run.PixelOf("wide", 0, 188), BLACK);
}

TEST_F(SaverModeTest, CycleStepsAtTheDelayAndWraps)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    // The first photo at the first tick (100 ms), then one a second after the last was drawn.
    m_run.ShotAt(600, "0");
    // Shots 1100 ms apart allow for late ticks. Steps every 1000 ms draw at 100, 1100, 2100 and
    // 3100, steps every 1100 ms at 100, 1200, 2300 and 3400, and either way each shot meets the
    // same photo.
    m_run.ShotAt(1700, "1");
    m_run.ShotAt(2800, "2");
    m_run.ShotAt(3900, "3");
    EndAt(4000);
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_TRUE(Near(m_run.PixelOf("0", 320, 240), RED));
    EXPECT_TRUE(Near(m_run.PixelOf("1", 320, 240), GREEN));
    EXPECT_TRUE(Near(m_run.PixelOf("2", 320, 240), BLUE));
    EXPECT_TRUE(Near(m_run.PixelOf("3", 320, 240), RED));
}

TEST_F(SaverModeTest, CycleWaitsTheWholeDelay)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}, {"CYCLE_DELAY", "5"}});
    // The first photo is drawn at 100, so the second is due at 5100; the two shots stand on either
    // side of that.
    m_run.ShotAt(4900, "before");
    m_run.ShotAt(5600, "after");
    EndAt(5700);
    m_run.Run();
    EXPECT_TRUE(Near(m_run.PixelOf("before", 320, 240), RED));
    EXPECT_TRUE(Near(m_run.PixelOf("after", 320, 240), GREEN));
}

TEST_F(SaverModeTest, SelectHoldsTheChosenPhoto)
{
    // INDEX counts from 0, so 1 is the green photo. The delay of one second would have moved a
    // cycling show on several times before the shot at 5000.
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2005"}, {"INDEX", "1"}, {"CYCLE_DELAY", "1"}});
    m_run.ShotAt(500, "start");
    m_run.ShotAt(5000, "later");
    EndAt(5100);
    m_run.Run();
    EXPECT_TRUE(Near(m_run.PixelOf("start", 320, 240), GREEN));
    EXPECT_TRUE(Near(m_run.PixelOf("later", 320, 240), GREEN));
}

TEST_F(SaverModeTest, SelectPastTheEndShowsBlack)
{
    // The last valid index is 2. An index of 3 must neither wrap to the first photo nor stop at
    // the last.
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2005"}, {"INDEX", "3"}});
    m_run.ShotAt(500, "start");
    EndAt(600);
    m_run.Run();
    EXPECT_EQ(m_run.PixelOf("start", 320, 240), BLACK);
}

CalendarDate March2026()
{
    return CalendarDate{3, 126};
}

TEST_F(SaverModeTest, CalendarHoldsThePhotoOfTheMonth)
{
    // CurrentDate can be replaced by another function, which frees the test from the real date. It
    // has to be set before Run. Month 3 selects the third photo, the blue one, at index 2.
    CurrentDate = March2026;
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2006"}, {"CYCLE_DELAY", "1"}});
    m_run.ShotAt(500, "start");
    m_run.ShotAt(4000, "later");
    EndAt(4100);
    m_run.Run();
    EXPECT_TRUE(Near(m_run.PixelOf("start", 320, 240), BLUE));
    EXPECT_TRUE(Near(m_run.PixelOf("later", 320, 240), BLUE));
}

TEST_F(SaverModeTest, APhotoThatDoesNotDecodeLeavesBlackAndTheShowGoesOn)
{
    Prepare({{"A.IMJ", 320, 240, RED}, {"B.IMJ", 0, 0, 0, true}, {"C.IMJ", 320, 240, BLUE}},
            {{"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    m_run.ShotAt(600, "good");
    // The broken file keeps its turn in the cycle: it takes the second step as black, and the
    // third photo follows one delay later, not at once.
    m_run.ShotAt(1700, "broken");
    m_run.ShotAt(2800, "next");
    EndAt(2900);
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_TRUE(Near(m_run.PixelOf("good", 320, 240), RED));
    EXPECT_EQ(m_run.PixelOf("broken", 320, 240), BLACK);
    EXPECT_TRUE(Near(m_run.PixelOf("next", 320, 240), BLUE));
}

TEST_F(SaverModeTest, AnEmptyFolderShowsBlack)
{
    Prepare({}, {{"DISPLAY", "2004"}, {"CYCLE_DELAY", "1"}});
    // Late enough for the first tick and at least one further delay to pass with no photo to
    // choose.
    m_run.ShotAt(2500, "empty");
    EndAt(2600);
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_EQ(m_run.PixelOf("empty", 320, 240), BLACK);
}

TEST_F(SaverModeTest, PhotosAreFoundInAnyLetterCaseAndLongNames)
{
    // The name has a lower-case extension and is longer than the 8.3 form, unlike the names in the
    // other tests.
    Prepare({{"holiday by the sea.imj", 320, 240, GREEN}, {"notes.txt", 0, 0, 0, true}},
            {{"DISPLAY", "2004"}});
    m_run.ShotAt(500, "start");
    EndAt(600);
    m_run.Run();
    EXPECT_TRUE(Near(m_run.PixelOf("start", 320, 240), GREEN));
}

TEST_F(SaverModeTest, TheEnterPasswordDialogStandsCentredOverThePhoto)
{
    Prepare({{"A.IMJ", 320, 240, RED}}, {{"DISPLAY", "2005"}, {"PWProtected", "1"}}, "secret");
    // With PWProtected set, this key opens the password dialog where it would otherwise end the
    // show.
    m_run.At(500, [this] { m_platform.key('A', 'a'); });
    RECT frame{};
    m_run.At(1000,
             [&] { GetWindowRect(m_platform.find_window(nullptr, "Brevanto Calendar"), &frame); });
    m_run.ShotAt(1000, "asked");
    m_run.Script("1100 type wrong\n1200 key 0x0D 13\n");
    m_run.ShotAt(1500, "invalid");
    m_run.Script("1600 key 0x0D 13\n");
    m_run.ShotAt(2000, "refused");
    // Starts at 1 so that finding 0 later also proves the callback ran.
    HWND dialogAfter = 1;
    m_run.At(2000, [&] { dialogAfter = m_platform.find_window(nullptr, "Brevanto Calendar"); });
    // The next wake asks again; the right password ends the saver.
    m_run.Script("2100 key 0x41 97\n2300 type SECRET\n2400 key 0x0D 13\n");
    // Stays false only if the run is over before 3000, which means SECRET was accepted for the
    // stored "secret": letter case does not count.
    bool ranOn = false;
    m_run.At(3000, [&] { ranOn = true; });
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_FALSE(ranOn);

    // One pixel of slack, since halving an odd sum drops a half.
    EXPECT_LE(std::abs((frame.left + frame.right) / 2 - 320), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) / 2 - 240), 1);
    // The dialog over the middle of the photo, the photo around it.
    EXPECT_FALSE(Near(m_run.PixelOf("asked", 320, 240), RED));
    // Column 160 is just inside the photo's left edge at 159 and clear of the dialog.
    EXPECT_TRUE(Near(m_run.PixelOf("asked", 160, 240), RED));
    EXPECT_TRUE(Near(m_run.PixelOf("asked", frame.left - 2, frame.top - 2), RED));
    // The whole screens are compared: the wrong password must have changed something visible.
    EXPECT_NE(m_run.Shot("invalid"), m_run.Shot("asked"));
    // After the wrong password both are gone and the show goes on.
    EXPECT_EQ(dialogAfter, 0);
    EXPECT_TRUE(Near(m_run.PixelOf("refused", 160, 240), RED));
    EXPECT_TRUE(Near(m_run.PixelOf("refused", 320, 240), RED))
        << "the photo comes back where the dialogs stood";
}

// Closing.

TEST_F(SaverModeTest, AKeyEndsTheShowWithZero)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    HWND during = 0;
    // The handle is saved while the show runs, so that IsWindow can be asked about that same
    // window after Run.
    m_run.At(500, [&] { during = SaverWindow; });
    EndAt(1000);
    bool ranOn = false;
    m_run.At(1500, [&] { ranOn = true; });
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_NE(during, 0);
    EXPECT_FALSE(IsWindow(during));
    EXPECT_FALSE(ranOn);
}

TEST_F(SaverModeTest, AKeyBeforeTheFirstTickEndsTheShow)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    // The first photo is drawn at 100, so closing must work with no photo loaded yet.
    EndAt(30);
    EXPECT_EQ(m_run.Run(), 0);
}

// A click ends the show and leaves the cursor a pixel away from where it was clicked.
struct NudgeCase {
    const char* name;
    const char* click;  // a script line
    POINT cursor;       // where the cursor is afterwards
};

void PrintTo(const NudgeCase& c, std::ostream* out)
{
    *out << c.name;
}

// SaverModeTest is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class SaverModeNudge : public SaverModeTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(SaverModeNudge, AClickEndsTheShowAndNudgesTheCursor)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    m_run.Script(GetParam().click);
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_EQ(m_platform.backend().cursor_x(), GetParam().cursor.x);
    EXPECT_EQ(m_platform.backend().cursor_y(), GetParam().cursor.y);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SaverModeNudge,
    ::testing::Values(
        // One right of and one above where it was clicked.
        NudgeCase{"RightClickInTheMiddle", "1000 click 200 150 right", {201, 149}},
        // It cannot go right or down from the last pixel, so it ends left of and above it.
        NudgeCase{"InTheCorner", "1000 click 639 479", {638, 478}}),
    test_support::case_name);

TEST_F(SaverModeTest, AMovementOfFourEndsTheShowAndOfThreeDoesNot)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    // The first movement only takes the reference; small ones add up against it.
    m_run.Script("500 move 300 300\n700 move 302 300\n900 move 303 300\n");
    BOOL openAfterThree = FALSE;
    m_run.At(1500, [&] { openAfterThree = IsWindow(SaverWindow); });
    // Against the reference 300, 300 this is 2 + 2 = 4, though neither axis reaches 4 alone.
    // Against the last position, 303, 300, it would be 1 + 2 = 3 and the show would stay open.
    m_run.Script("2000 move 302 302\n");
    bool ranOn = false;
    m_run.At(3000, [&] { ranOn = true; });
    EXPECT_EQ(m_run.Run(), 0);
    EXPECT_TRUE(openAfterThree);
    EXPECT_FALSE(ranOn);
}

TEST_F(SaverModeTest, ASecondSaverExitsAtOnceWithoutAWindow)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    // A previous instance other than 0 is how Win16 tells WinMain that a copy is already running.
    // No input is queued, so the run must return by itself, and before the window class is
    // registered.
    EXPECT_EQ(m_run.Run("/s", 1), 0);
    WNDCLASS saverClass{};
    EXPECT_FALSE(GetClassInfo(m_platform.instance(), "WindowsScreenSaverClass", &saverClass));
    EXPECT_EQ(m_platform.find_window("WindowsScreenSaverClass", nullptr), 0);
}

TEST_F(SaverModeTest, TheCursorIsHidden)
{
    Prepare(THREE_PHOTOS, {{"DISPLAY", "2004"}});
    // A first movement only sets the reference, so the show is still running at 800 and the cursor
    // must be hidden even after the mouse has moved.
    m_run.Script("500 move 100 100\n");
    bool visible = true;
    m_run.At(800, [&] { visible = m_platform.backend().cursor_visible(); });
    EndAt(900);
    m_run.Run();
    EXPECT_FALSE(visible);
}

}  // namespace
