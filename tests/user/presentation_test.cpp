// Which windows get surfaces of their own: unowned top-level windows; owned ones only when they
// do not fit inside their root owner; a topmost popup covering the screen as a full-screen one.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

namespace {

// Each test gets a platform of its own, so the class is registered anew each time. Its white
// background is what the pixel checks look for.
class Presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::register_recording_class("Recorder", 0, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }

    // Takes the last surface in the backend's list, which in these tests belongs to the window
    // made last. The result is null when there are no surfaces.
    const headless::SurfaceState* top_surface()
    {
        auto surfaces = platform.backend().surfaces();
        return surfaces.empty() ? nullptr : platform.backend().surface(surfaces.back());
    }

    test_support::HeadlessPlatform platform;
};

TEST_F(Presentation, ATopmostPopupOfTheScreensSizeIsFullScreen)
{
    // Both conditions are met: WS_EX_TOPMOST, and a size equal to the 640 by 480 screen.
    HWND saver = CreateWindowEx(WS_EX_TOPMOST, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                480, 0, 0, 0, nullptr);
    HWND dialog = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, saver, 0,
                               0, nullptr);
    platform.run_until_idle();
    ASSERT_EQ(platform.backend().surfaces().size(), 1u) << "the owned dialog is drawn into it";
    const headless::SurfaceState* surface = top_surface();
    EXPECT_TRUE(surface->request.full_screen);
    EXPECT_TRUE(surface->request.topmost);
    EXPECT_TRUE(surface->visible);
    // The point lies 50,50 inside the dialog, which shares the saver's surface.
    EXPECT_EQ(platform.screen_pixel(150, 150), 0xFFFFFFu);
    DestroyWindow(dialog);
    DestroyWindow(saver);
    EXPECT_TRUE(platform.backend().surfaces().empty());
}

TEST_F(Presentation, UnownedWindowsHaveSurfacesOfTheirOwnAtTheirPlace)
{
    CreateWindow("Recorder", "One", WS_POPUP | WS_VISIBLE, 10, 20, 100, 50, 0, 0, 0, nullptr);
    CreateWindow("Recorder", "Two", WS_POPUP | WS_VISIBLE, 300, 200, 100, 50, 0, 0, 0, nullptr);
    platform.run_until_idle();
    ASSERT_EQ(platform.backend().surfaces().size(), 2u);
    const headless::SurfaceState* two = top_surface();
    EXPECT_EQ(two->request.rect.x, 300);
    EXPECT_EQ(two->request.rect.width, 100);
    // It is neither topmost nor of the screen's size, so it stays an ordinary surface.
    EXPECT_FALSE(two->request.full_screen);
    EXPECT_EQ(two->request.title, "Two");
}

TEST_F(Presentation, AnOwnedWindowOutsideItsOwnerStandsAboveItInItsOwnSurface)
{
    HWND owner =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    // Spans 50 to 250 across and 50 to 130 down, so it does not fit in the 100 by 100 owner.
    CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 50, 50, 200, 80, owner, 0, 0, nullptr);
    platform.run_until_idle();
    ASSERT_EQ(platform.backend().surfaces().size(), 2u);
    auto surfaces = platform.backend().surfaces();
    // The owner's surface was made first and heads the list; the request names it so that the
    // backend can keep the owned one above.
    EXPECT_EQ(top_surface()->request.owner, surfaces.front());
}

TEST_F(Presentation, MovingAWindowMovesItsSurface)
{
    HWND window =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    MoveWindow(window, 40, 30, 120, 90, TRUE);
    platform.run_until_idle();
    const headless::SurfaceState* surface = top_surface();
    EXPECT_EQ(surface->request.rect.x, 40);
    EXPECT_EQ(surface->request.rect.height, 90);
    // The surface's own width is checked besides the request's rectangle: it must have been
    // resized, not just asked to be.
    EXPECT_EQ(surface->width, 120);
    // Inside the new place, which ends at 160 and 120, and outside the old one, which ended at
    // 100.
    EXPECT_EQ(platform.screen_pixel(150, 110), 0xFFFFFFu);
}

}  // namespace

namespace {

TEST_F(Presentation, TopmostWindowsStayAboveTheOthers)
{
    HWND topmost = CreateWindowEx(WS_EX_TOPMOST, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                  100, 0, 0, 0, nullptr);
    HWND normal =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, 0, 0, 0, nullptr);
    // Being made last and visible activates a window, but that does not lift it over a topmost
    // one.
    EXPECT_EQ(GetActiveWindow(), normal);
    EXPECT_EQ(GetTopWindow(0), topmost) << "the active window stays beneath the topmost band";
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), normal);
    // The two flags make the zero position and size count for nothing, so this changes the
    // stacking alone and puts the window at the head of the topmost band.
    SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(0), normal);
    EXPECT_EQ(GetWindowLong(normal, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    // Made without WS_EX_TOPMOST of its own; its owner's standing decides.
    HWND owned =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, topmost, 0, 0, nullptr);
    EXPECT_EQ(GetTopWindow(0), owned) << "a topmost window's owned window is topmost too";
}

}  // namespace
