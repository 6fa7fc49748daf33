// What a present sends the backend on each display driver: the part drawn since the last present
// and nothing else, with the pixels a present of the whole surface would show, also after the
// driver's colours changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painting/presentation.h"
#include "test_support/case_name.h"
#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

namespace {

struct DriverCase {
    const char* name;
    const char* system_ini;
};

// GoogleTest finds this by its name and argument type, and prints the driver's name instead of the
// bytes of the struct.
void PrintTo(const DriverCase& c, std::ostream* out)
{
    *out << c.name;
}

test_support::PlatformSetup setup_for(const DriverCase& c)
{
    test_support::PlatformSetup setup;
    setup.system_ini = c.system_ini;
    return setup;
}

bool same(const backend::Rect& a, const backend::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The fixture for one driver: a window over the whole screen and the backend surface that belongs
// to it. The platform is made first, as the window needs its driver.
class ChangedPart : public ::testing::TestWithParam<DriverCase> {
protected:
    ChangedPart() : platform(setup_for(GetParam()))
    {
        test_support::register_recording_class("Recorder", 0, HBRUSH(GetStockObject(WHITE_BRUSH)));
        // Placed at 0, 0 and as large as the screen, so the same coordinates serve for drawing,
        // for the parts presented and for screen pixels.
        window = CreateWindowEx(WS_EX_TOPMOST, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                0, nullptr);
        // Lets the window's first painting and present finish, so that the tests count from a
        // settled state.
        platform.run_until_idle();
        surface = platform.backend().surfaces().back();
    }

    // Looks the surface up anew and returns a reference, so a value needed after the next present
    // has to be copied first.
    const headless::SurfaceState& shown() const { return *platform.backend().surface(surface); }

    void fill(const RECT& r, COLORREF colour)
    {
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
    }

    // The surface presented whole leaves the backend's pixels as they were.
    void expect_whole_present_shows_the_same()
    {
        // A copy on purpose: through the reference the pixels after the present would be compared
        // with themselves.
        std::vector<uint32_t> partly = shown().pixels;
        user::present_surface_id(surface);
        EXPECT_TRUE(same(shown().last_part, {0, 0, shown().width, shown().height}));
        EXPECT_EQ(shown().pixels, partly);
    }

    test_support::HeadlessPlatform platform;
    HWND window = 0;
    backend::SurfaceId surface = backend::NO_SURFACE;
};

TEST_P(ChangedPart, OnlyTheDrawnRectangleReachesTheBackendAsAWholePresentShowsIt)
{
    // Taken as the starting point, since making the window may already have presented.
    uint64_t presents = shown().presents;
    fill({100, 50, 130, 70}, RGB(255, 0, 0));
    // One fill is one present, already made when fill() returns, without running the platform.
    EXPECT_EQ(shown().presents, presents + 1);
    // Right and bottom of a RECT lie outside it: 130 - 100 and 70 - 50 give 30 by 20. The last red
    // pixel is therefore (129, 69), and (130, 70) is still white.
    EXPECT_TRUE(same(shown().last_part, {100, 50, 30, 20}));
    EXPECT_EQ(platform.screen_pixel(100, 50), 0xFF0000u);
    EXPECT_EQ(platform.screen_pixel(129, 69), 0xFF0000u);
    EXPECT_EQ(platform.screen_pixel(130, 70), 0xFFFFFFu);

    // A single pixel away from the first rectangle. Were the old part not forgotten after its
    // present, this one would reach to (130, 70).
    fill({0, 0, 1, 1}, RGB(0, 0, 0));
    EXPECT_TRUE(same(shown().last_part, {0, 0, 1, 1}));
    expect_whole_present_shows_the_same();

    platform.run_until_idle();
    // Three are the two fills and the whole present; the idle run adds none.
    EXPECT_EQ(shown().presents, presents + 3) << "nothing new drawn, nothing presented";
}

// A part that is all one colour reaches the backend as that colour, which it may fill instead
// of copying; one that is not, as pixels.
TEST_P(ChangedPart, APartOfOneColourIsPresentedAsThatColour)
{
    RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    fill(all, RGB(0, 0, 255));
    EXPECT_TRUE(same(shown().last_part, {0, 0, shown().width, shown().height}));
    // ASSERT, not EXPECT, because the next line reads the value and must not run without one.
    ASSERT_TRUE(shown().last_fill.has_value());
    EXPECT_EQ(*shown().last_fill, 0x0000FFu);
    expect_whole_present_shows_the_same();

    HDC dc = GetDC(window);
    RECT box{20, 20, 120, 60};
    // Box and text are drawn through one DC and reach the backend as one part. The text starts
    // inside the box, at (22, 22), so the part is the box, 100 by 40, and (21, 21) keeps the black
    // fill.
    FillRect(dc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
    TextOut(dc, 22, 22, "Photo", 5);
    ReleaseDC(window, dc);
    EXPECT_TRUE(same(shown().last_part, {20, 20, 100, 40}));
    EXPECT_FALSE(shown().last_fill.has_value()) << "text on the fill";
    EXPECT_EQ(platform.screen_pixel(21, 21), 0x000000u);
    expect_whole_present_shows_the_same();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ChangedPart,
                         ::testing::Values(DriverCase{"TrueColour", ""},
                                           DriverCase{"Colours256",
                                                      "[boot]\ndisplay.drv=svga256.drv\n"},
                                           DriverCase{"Vga", "[boot]\ndisplay.drv=vga.drv\n"}),
                         test_support::case_name);

// A suite of its own because the tests of a suite run for all its drivers, and this one is meant
// for the VGA driver alone.
class ChangedColours : public ChangedPart {};

// The hardware colours changed: every pixel is converted and presented again in the new ones.
TEST_P(ChangedColours, ANewColourTableIsPresentedWhole)
{
    fill({10, 10, 20, 20}, RGB(0, 0, 128));
    // Pins the colour before the change, so that the later check proves a new conversion of the
    // same pixel.
    ASSERT_EQ(platform.screen_pixel(15, 15), 0x000080u);
    HDC dc = GetDC(window);
    // Puts a new colour in entry 4, the one the dark blue square is drawn with: 200, 150, 100 is
    // 0xC89664, expected below without drawing again.
    COLORTABLE_STRUCT entry{4, RGB(200, 150, 100)};
    ASSERT_GT(Escape(dc, SETCOLORTABLE, sizeof entry, &entry, nullptr), 0);
    ReleaseDC(window, dc);
    platform.run_until_idle();
    EXPECT_TRUE(same(shown().last_part, {0, 0, shown().width, shown().height}));
    EXPECT_EQ(platform.screen_pixel(15, 15), 0xC89664u);
    // White lies in another entry, so a pixel outside the square keeps its colour although it is
    // presented again.
    EXPECT_EQ(platform.screen_pixel(25, 25), 0xFFFFFFu);
    expect_whole_present_shows_the_same();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ChangedColours,
                         ::testing::Values(DriverCase{"Vga", "[boot]\ndisplay.drv=vga.drv\n"}),
                         test_support::case_name);

}  // namespace
