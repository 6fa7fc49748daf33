// Every object and device context is counted while it lives, and selection keeps objects alive.
#include "gdi_fixture.h"

namespace {

TEST(LiveCounts, FollowCreationAndDeletion)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    // Starting values to compare with, since the Screen has a device context of its own.
    int objects = gdi::live_object_count();
    int dcs = gdi::live_dc_count();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    HDC memory = CreateCompatibleDC(screen.dc);
    // The brush and the pen make two; the memory device context adds to the other count only.
    EXPECT_EQ(gdi::live_object_count(), objects + 2);
    EXPECT_EQ(gdi::live_dc_count(), dcs + 1);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(gdi::live_object_count(), objects);
    EXPECT_EQ(gdi::live_dc_count(), dcs);
    // Handles already deleted must be refused, and the counts must not drop a second time.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteDC(memory));
}

TEST(LiveCounts, StockObjectsAreNotCountedAndSurviveDeletion)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    int objects = gdi::live_object_count();
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    EXPECT_NE(black, 0);
    // Deleting a stock object reports success but does nothing: the same handle is still handed
    // out afterwards.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    EXPECT_EQ(gdi::live_object_count(), objects);
    EXPECT_EQ(GetStockObject(9), 0);
}

TEST(Selection, ReturnsThePreviousObjectOfTheSameKind)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    // A new device context holds WHITE_BRUSH and BLACK_PEN. Each kind is replaced separately, so
    // selecting the pen returns the old pen and not the brush chosen just before.
    EXPECT_EQ(SelectObject(screen.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(screen.dc, pen), GetStockObject(BLACK_PEN));
    // A selected object stays until it is selected out.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(screen.dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // Releasing a window's device context lets go of what it had selected.
    gdi::destroy_window_dc(screen.dc);
    // Screen's destructor destroys whatever dc holds, so it needs a live handle again. Nothing is
    // drawn through this one, so its visible list can be empty.
    screen.dc = gdi::create_window_dc(screen.framebuffer.get(), 0, 0, {});
    // The pen was never selected out; deleting it works only because its device context is gone.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(screen.dc, 0), 0);
    EXPECT_EQ(SelectObject(0, GetStockObject(BLACK_PEN)), 0);
}

TEST(Selection, WindowContextsAreNotDeletedLikeMemoryOnes)
{
    gdi_test::Screen screen(gdi::DriverKind::TrueColor);
    // DeleteDC is for memory device contexts; a window's ends with destroy_window_dc. The refusal
    // must leave the Screen's own context counted.
    EXPECT_FALSE(DeleteDC(screen.dc));
    EXPECT_EQ(gdi::live_dc_count(), 1);
}

}  // namespace
