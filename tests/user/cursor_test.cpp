// The cursor functions and the screen metrics: positions clamped to the screen one coordinate
// at a time, the image shown or hidden, the class cursor set by WM_SETCURSOR's default, stock
// cursors and icons.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"
#include "win16/kernel.h"

namespace {

class Cursor : public ::testing::Test {
protected:
    // On this screen the largest valid position is (319, 199), which the table of moves relies on.
    test_support::HeadlessPlatform platform{test_support::PlatformSetup::with_display(320, 200)};
};

// One move: the position set first, the position then asked for and the position expected after
// clamping.
struct MoveCase {
    const char* name;
    int16_t from_x, from_y;
    int16_t to_x, to_y;
    int16_t expected_x, expected_y;
};

// A move right and down by one: inside it takes effect, at an edge in one coordinate, in the
// corner in none.
constexpr MoveCase MOVES[] = {
    {"inside", 100, 100, 101, 101, 101, 101},      {"right edge", 319, 100, 320, 101, 319, 101},
    {"bottom edge", 100, 199, 101, 200, 101, 199}, {"corner", 319, 199, 320, 200, 319, 199},
    {"left and top", 5, 5, -3, -7, 0, 0},
};

TEST_F(Cursor, MovesAreClampedToTheScreenOneCoordinateAtATime)
{
    for (const MoveCase& c : MOVES) {
        SetCursorPos(c.from_x, c.from_y);
        // At the right edge, asking for (320, 101) from (319, 100) gives (319, 101): x is held
        // while y still moves. Negative values such as (-3, -7) end at (0, 0).
        SetCursorPos(c.to_x, c.to_y);
        POINT at;
        GetCursorPos(&at);
        EXPECT_EQ(at.x, c.expected_x) << c.name;
        EXPECT_EQ(at.y, c.expected_y) << c.name;
        EXPECT_EQ(platform.backend().cursor_x(), c.expected_x) << c.name;
    }
}

TEST_F(Cursor, FollowsThePointer)
{
    platform.move_mouse(17, 23);
    platform.run_until_idle();
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 17);
    EXPECT_EQ(at.y, 23);
}

TEST_F(Cursor, ANullCursorHidesIt)
{
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(arrow, 0);
    SetCursor(arrow);
    EXPECT_TRUE(platform.backend().cursor_visible());
    // SetCursor returns the cursor it replaces, so hiding with 0 gives back the arrow.
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_FALSE(platform.backend().cursor_visible());
    // The image is set again first, so that only the display count decides whether it shows in the
    // lines that follow.
    SetCursor(arrow);
    // The count starts at 0 and ShowCursor returns the new value: hiding gives -1, and showing
    // brings it back to 0, where the cursor is visible again.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(platform.backend().cursor_visible()) << "a negative count hides it";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(platform.backend().cursor_visible());
}

TEST_F(Cursor, StockCursorsAndIconsLoadOnce)
{
    EXPECT_NE(LoadCursor(0, IDC_WAIT), 0);
    EXPECT_NE(LoadCursor(0, IDC_WAIT), LoadCursor(0, IDC_ARROW));
    // Loading a stock cursor again gives the same handle, not a second copy.
    EXPECT_EQ(LoadCursor(0, IDC_WAIT), LoadCursor(0, IDC_WAIT));
    EXPECT_NE(LoadIcon(0, IDI_EXCLAMATION), 0);
    EXPECT_NE(LoadIcon(0, IDI_HAND), 0);
    // Without an instance only the stock icon numbers exist, and 1 is not among them.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), 0);
    EXPECT_EQ(LoadIcon(platform.instance(), MAKEINTRESOURCE(100)), 0) << "no such resource";
}

TEST_F(Cursor, TheClassCursorIsSetOverTheClientArea)
{
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = wait;
    wc.lpszClassName = "Waiting";
    RegisterClass(&wc);
    CreateWindow("Waiting", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    // With the cursor cleared first, the wait cursor can come only from the WM_SETCURSOR that the
    // mouse move causes.
    SetCursor(0);
    platform.move_mouse(50, 50);
    platform.run_until_idle();
    EXPECT_EQ(GetCursor(), wait);
}

// Hides the cursor and still calls the default handling. That works because the class using it has
// no cursor, so the default has none to put back.
LRESULT CALLBACK HidingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR) SetCursor(0);
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(Cursor, AClassWithoutCursorLeavesItToTheProgram)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = HidingProc;
    wc.lpszClassName = "Hiding";
    RegisterClass(&wc);
    CreateWindow("Hiding", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    // Starts with a visible arrow, so that the hidden cursor at the end is the work of the window
    // procedure.
    SetCursor(LoadCursor(0, IDC_ARROW));
    platform.move_mouse(50, 50);
    platform.run_until_idle();
    EXPECT_EQ(GetCursor(), 0);
    EXPECT_FALSE(platform.backend().cursor_visible());
}

TEST(ScreenMetrics, ComeFromTheDisplayDriver)
{
    test_support::HeadlessPlatform platform{test_support::PlatformSetup::with_display(800, 600)};
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    EXPECT_EQ(platform.backend().screen_size().width, 800);
}

TEST(ScreenMetrics, FollowAnEmulatedVgaScreen)
{
    // The display is larger than the 640 by 480 of the VGA driver; programs and the backend both
    // have to see the driver's size.
    auto setup = test_support::PlatformSetup::with_display(1024, 768);
    setup.system_ini = "[boot]\ndisplay.drv=vga.drv";
    test_support::HeadlessPlatform platform{setup};
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(platform.backend().screen_size().height, 480)
        << "the backend scales it to the display";
}

}  // namespace

namespace {

// The four pixels run row by row with alpha in the top byte. The third, at column 0 of row 1, has
// alpha 0 and is transparent; the others are opaque red.
constexpr uint32_t ICON_PIXELS[] = {0xFFFF0000, 0xFFFF0000, 0x00000000, 0xFFFF0000};
const ICONDATA TINY_ICON = {2, 2, 0, 0, ICON_PIXELS};
const RESOURCEENTRY ICON_ENTRIES[] = {
    {RT_ICON, MAKEINTRESOURCE(100), &TINY_ICON, sizeof TINY_ICON}};
// The last value is the number of entries and has to grow with the table.
const MODULERESOURCES ICON_MODULE = {"ICONS", ICON_ENTRIES, 1};

TEST(ModuleIcons, LoadByNumberOrNameAndDrawWithTransparency)
{
    test_support::PlatformSetup setup;
    setup.resources = &ICON_MODULE;
    test_support::HeadlessPlatform platform{setup};
    HICON icon = LoadIcon(platform.instance(), MAKEINTRESOURCE(100));
    ASSERT_NE(icon, 0);
    // "#100" is the text form of resource number 100, so both calls find the same icon and give
    // the same handle.
    EXPECT_EQ(LoadIcon(platform.instance(), "#100"), icon);
    test_support::register_recording_class("Canvas", 0, HBRUSH(GetStockObject(WHITE_BRUSH)));
    HWND window = CreateWindow("Canvas", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0, 0, nullptr);
    platform.run_until_idle();
    HDC dc = GetDC(window);
    EXPECT_TRUE(DrawIcon(dc, 4, 4, icon));
    ReleaseDC(window, dc);
    // Drawn at (4, 4), the icon's column 0 of row 1 falls on (4, 5), where the white background
    // shows through, and its last pixel falls on (5, 5).
    EXPECT_EQ(platform.screen_pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(platform.screen_pixel(4, 5), 0xFFFFFFu)
        << "a transparent pixel leaves the background";
    EXPECT_EQ(platform.screen_pixel(5, 5), 0xFF0000u);
}

}  // namespace
