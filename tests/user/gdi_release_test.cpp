// Windows give back every GDI object and device context they took: creation, painting of frame
// and caption, drawing outside painting, the screen's device context, destruction.
#include <gtest/gtest.h>

#include "gdi/surface_dc.h"
#include "test_support/headless_platform.h"

namespace {

// Counts the live GDI objects and device contexts, takes a main window, its child and an owned
// popup through painting and direct drawing, and expects the same counts after the main window is
// destroyed. The window procedure makes and deletes its brush within one WM_PAINT and leaves other
// messages to DefWindowProc.
LRESULT CALLBACK DrawingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        TextOut(dc, 2, 2, "text", 4);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(GdiRelease, WindowsReleaseEverythingTheyTook)
{
    test_support::HeadlessPlatform platform;
    WNDCLASS wc{};
    wc.lpfnWndProc = DrawingProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "Drawing";
    RegisterClass(&wc);
    // Counted after RegisterClass, so anything the class itself holds is part of the baseline and
    // does not look like a leak.
    int objects = gdi::live_object_count();
    int dcs = gdi::live_dc_count();

    HWND main = CreateWindow("Drawing", "Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                             200, 0, 0, 0, nullptr);
    HWND child = CreateWindow("Drawing", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 50, 40, main,
                              HMENU(1), 0, nullptr);
    HWND popup = CreateWindow("Drawing", "Owned", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                              40, 40, 120, 80, main, 0, 0, nullptr);
    platform.run_until_idle();
    HDC dc = GetDC(child);
    Rectangle(dc, 0, 0, 10, 10);
    ReleaseDC(child, dc);
    HDC screen = GetDC(0);
    EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    EXPECT_EQ(ReleaseDC(child, screen), 0) << "released once only";
    // Makes frame, caption and client area paint a second time, so that something lost with each
    // painting would show in the counts.
    SetActiveWindow(main);
    InvalidateRect(main, nullptr, TRUE);
    platform.run_until_idle();
    GetDC(popup);  // never released: its window's destruction takes it back
    // The one extra is the popup's; those used for painting, for the child and for the screen must
    // be back already.
    EXPECT_EQ(gdi::live_dc_count(), dcs + 1);

    // Takes the child and the owned popup with it, which is how the popup's device context comes
    // back without a call naming it.
    DestroyWindow(main);
    platform.run_until_idle();
    EXPECT_EQ(gdi::live_object_count(), objects);
    EXPECT_EQ(gdi::live_dc_count(), dcs);
}

}  // namespace
