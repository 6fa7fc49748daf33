// Painting: what a shown or uncovered window is asked to paint, BeginPaint's rectangle and erase
// flag, InvalidateRect, ValidateRect and UpdateWindow; CS_SAVEBITS giving back the pixels under
// a window unless something was drawn or invalidated beneath it meanwhile.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::compare_sequence;
using test_support::Expected;
using test_support::MessageLog;

namespace {

// Every WM_PAINT that PainterProc handles overwrites both, whichever window it came to, and no
// test resets them. They tell about a test's own window only once that window has painted last.
RECT s_painted{};
BOOL s_erase_flag = FALSE;

// Records first and handles afterwards, so the log keeps the order of arrival, even for a message
// sent from inside the handling of another.
LRESULT CALLBACK PainterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog::instance().record(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint sends WM_ERASEBKGND if an erase is still due and takes the update region
        // away. Without it the region would stay invalid and WM_PAINT would be made again and
        // again.
        BeginPaint(window, &paint);
        s_painted = paint.rcPaint;
        s_erase_flag = paint.fErase;
        EndPaint(window, &paint);
        return 0;
    }
    // WM_ERASEBKGND ends up here, where DefWindowProc fills with the class brush. That fill is the
    // colour the tests look for on the screen.
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr uint32_t GRAY = 0x808080;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;

// The three classes share PainterProc and differ in brush and style, so a pixel's colour tells
// which window was drawn there. The owner stands at the screen's origin without a frame, so its
// client coordinates are screen coordinates too.
class Painting : public ::testing::Test {
protected:
    void SetUp() override
    {
        register_class("Painter", 0, GRAY_BRUSH);
        register_class("SavesBits", CS_SAVEBITS, WHITE_BRUSH);
        register_class("Plain", 0, WHITE_BRUSH);
        // The sequences are compared whole, so messages of other kinds would make them fail.
        MessageLog::instance().keep_only({WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
        owner =
            CreateWindow("Painter", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0, 0, 0, nullptr);
        // The owner's first paint has to be over and out of the log, or it would show up in each
        // test's sequence.
        platform.run_until_idle();
        MessageLog::instance().clear();
    }
    // The log is a single instance shared by all fixtures. An empty list lifts the filter, which
    // would otherwise hide messages from later tests.
    void TearDown() override { MessageLog::instance().keep_only({}); }

    static void register_class(LPCSTR name, UINT style, int16_t brush)
    {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = PainterProc;
        wc.hbrBackground = HBRUSH(GetStockObject(brush));
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }

    // The popup covers x 50 to 109 and y 40 to 89 of the 200 by 150 owner, so it lies wholly
    // inside it. It is returned already painted and with an empty log, so later entries come from
    // what the test itself does.
    HWND popup_over_owner(LPCSTR class_name)
    {
        HWND popup = CreateWindow(class_name, "", WS_POPUP | WS_VISIBLE, 50, 40, 60, 50, owner, 0,
                                  0, nullptr);
        platform.run_until_idle();
        MessageLog::instance().clear();
        return popup;
    }

    // Gives an empty string when the log matches. Comparing with "" makes a failure print whatever
    // text describes the difference.
    std::string sequence(const std::vector<Expected>& expected)
    {
        return compare_sequence(MessageLog::instance().entries(), expected);
    }

    test_support::HeadlessPlatform platform;
    HWND owner = 0;
};

TEST_F(Painting, AShownWindowPaintsFromTheQueue)
{
    // Made without WS_VISIBLE, so that the showing happens after the log is cleared.
    HWND window = CreateWindow("Painter", "", WS_POPUP, 300, 200, 40, 30, 0, 0, 0, nullptr);
    MessageLog::instance().clear();
    ShowWindow(window, SW_SHOW);
    // ShowWindow sends the erase itself, while WM_PAINT waits for the queue to run. The log is not
    // cleared in between, so the next sequence begins with these same entries.
    EXPECT_EQ(sequence({test_support::optional(WM_NCPAINT), {WM_ERASEBKGND, window}}), "");
    platform.run_until_idle();
    EXPECT_EQ(
        sequence({test_support::optional(WM_NCPAINT), {WM_ERASEBKGND, window}, {WM_PAINT, window}}),
        "");
    // rcPaint is in client coordinates: the right edge is the width 40, not 340.
    EXPECT_EQ(s_painted.right, 40);
    EXPECT_EQ(s_painted.bottom, 30);
    EXPECT_FALSE(s_erase_flag) << "the class brush erased it";
    EXPECT_EQ(platform.screen_pixel(310, 210), GRAY);
}

TEST_F(Painting, AWindowThatErasesNothingIsToldSoOnceAndNotErasedAgain)
{
    WNDCLASS wc{};
    // With hbrBackground left at zero, DefWindowProc has no brush to erase with and answers
    // WM_ERASEBKGND with 0. The erase then stays due and reaches the program as fErase.
    wc.lpfnWndProc = PainterProc;
    wc.lpszClassName = "NoBackground";
    RegisterClass(&wc);
    HWND window = CreateWindow("NoBackground", "", WS_POPUP, 300, 200, 40, 30, 0, 0, 0, nullptr);
    MessageLog::instance().clear();
    ShowWindow(window, SW_SHOW);
    platform.run_until_idle();
    EXPECT_EQ(
        sequence({test_support::optional(WM_NCPAINT), {WM_ERASEBKGND, window}, {WM_PAINT, window}}),
        "")
        << "one WM_ERASEBKGND for the one invalidation";
    EXPECT_TRUE(s_erase_flag) << "the background was left to the program";
}

TEST_F(Painting, ChildrenPaintAfterTheirParentInTheOrderTheyWereMade)
{
    HWND first =
        CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 40, owner, HMENU(1), 0, nullptr);
    HWND second = CreateWindow("Painter", "", WS_CHILD | WS_VISIBLE, 30, 20, 60, 40, owner,
                               HMENU(2), 0, nullptr);
    InvalidateRect(owner, nullptr, TRUE);
    MessageLog::instance().keep_only({WM_PAINT});
    // Drops what creating the children logged. Their painting is still to come, as the queue has
    // not run since.
    MessageLog::instance().clear();
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_PAINT, owner}, {WM_PAINT, first}, {WM_PAINT, second}}), "");
    // The point lies in both children: the first covers 0 to 59 by 0 to 39, the second 30 to 89 by
    // 20 to 59. White here would be the first child's brush.
    EXPECT_EQ(platform.screen_pixel(40, 30), GRAY) << "the later one draws over the earlier";
}

TEST_F(Painting, InvalidateValidateAndUpdate)
{
    RECT part{10, 20, 30, 40};
    InvalidateRect(owner, &part, TRUE);
    RECT update;
    // The last argument FALSE asks for the rectangle without having the background erased, so
    // nothing is logged yet.
    EXPECT_TRUE(GetUpdateRect(owner, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &part));
    UpdateWindow(owner);
    // WM_PAINT comes before the erase here, the reverse of showing a window, because
    // InvalidateRect merely marks the erase and BeginPaint sends it from inside the paint.
    EXPECT_EQ(sequence({{WM_PAINT, owner}, {WM_ERASEBKGND, owner}}), "")
        << "UpdateWindow paints at once";
    EXPECT_TRUE(EqualRect(&s_painted, &part));
    EXPECT_FALSE(GetUpdateRect(owner, &update, FALSE));

    MessageLog::instance().clear();
    InvalidateRect(owner, nullptr, FALSE);
    // Takes back the whole invalidation before the queue runs, so no WM_PAINT is made for it.
    ValidateRect(owner, nullptr);
    platform.run_until_idle();
    EXPECT_EQ(sequence({}), "") << "nothing is left to paint";
}

TEST_F(Painting, AnUncoveredWindowRepaintsWhatWasCovered)
{
    HWND popup = popup_over_owner("Plain");
    EXPECT_EQ(platform.screen_pixel(60, 50), WHITE);
    DestroyWindow(popup);
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_PAINT, owner}, {WM_ERASEBKGND, owner}}), "");
    // The popup's place and size as edges: 50 + 60 = 110 and 40 + 50 = 90. The owner is to repaint
    // this much and no more.
    RECT covered{50, 40, 110, 90};
    EXPECT_TRUE(EqualRect(&s_painted, &covered));
    EXPECT_EQ(platform.screen_pixel(60, 50), GRAY);
}

TEST_F(Painting, SavedBitsComeBackWithoutRepainting)
{
    HWND popup = popup_over_owner("SavesBits");
    EXPECT_EQ(platform.screen_pixel(60, 50), WHITE);
    // Hiding is enough to give the saved pixels back; the other tests destroy the window instead.
    ShowWindow(popup, SW_HIDE);
    platform.run_until_idle();
    EXPECT_EQ(sequence({}), "") << "the owner paints nothing";
    EXPECT_EQ(platform.screen_pixel(60, 50), GRAY);
    // The popup's last pixel, 50 + 60 - 1 and 40 + 50 - 1, shows that the saved area reaches its
    // far corner.
    EXPECT_EQ(platform.screen_pixel(109, 89), GRAY);
}

TEST_F(Painting, SavedBitsAreDroppedWhenTheWindowBeneathIsInvalidated)
{
    HWND popup = popup_over_owner("SavesBits");
    InvalidateRect(owner, nullptr, TRUE);
    platform.run_until_idle();
    // The owner's repaint for the InvalidateRect is dropped here, so the sequence below holds just
    // what destroying the popup caused.
    MessageLog::instance().clear();
    DestroyWindow(popup);
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_PAINT, owner}, {WM_ERASEBKGND, owner}}), "");
    RECT covered{50, 40, 110, 90};
    EXPECT_TRUE(EqualRect(&s_painted, &covered));
}

TEST_F(Painting, SavedBitsAreDroppedWhenSomethingIsDrawnBeneath)
{
    HWND popup = popup_over_owner("SavesBits");
    HDC dc = GetDC(owner);
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(owner, dc);
    // Read before the queue has run, at a point outside the popup, so the black can come from
    // nothing but the FillRect.
    EXPECT_EQ(platform.screen_pixel(10, 10), BLACK)
        << "drawing outside painting is shown at ReleaseDC";
    EXPECT_EQ(platform.screen_pixel(60, 50), WHITE) << "the popup stays above it";
    DestroyWindow(popup);
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_PAINT, owner}, {WM_ERASEBKGND, owner}}), "");
    EXPECT_EQ(platform.screen_pixel(60, 50), GRAY) << "repainted, not the stale saved pixels";
}

// Two saving windows are stacked: the box at 70,60 partly covers the dialog at 50,40 and reaches
// past it, but stays inside the owner. Drawing in the box must not cost the dialog its saved
// pixels, since the box is above them.
TEST_F(Painting, SavedBitsSurviveDrawingByAWindowAboveThem)
{
    HWND dialog = popup_over_owner("SavesBits");
    HWND box =
        CreateWindow("SavesBits", "", WS_POPUP | WS_VISIBLE, 70, 60, 60, 50, dialog, 0, 0, nullptr);
    platform.run_until_idle();
    HDC dc = GetDC(box);
    RECT all{0, 0, 60, 50};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(box, dc);
    DestroyWindow(box);
    platform.run_until_idle();
    // The point is 5,5 inside the box, where the box had been filled black, and also inside the
    // dialog, whose white must return.
    EXPECT_EQ(platform.screen_pixel(75, 65), WHITE) << "the box gave back the dialog beneath";
    MessageLog::instance().clear();
    DestroyWindow(dialog);
    platform.run_until_idle();
    EXPECT_EQ(sequence({}), "") << "the owner paints nothing";
    EXPECT_EQ(platform.screen_pixel(60, 50), GRAY);
    EXPECT_EQ(platform.screen_pixel(105, 85), GRAY) << "where the box stood above the dialog";
}

// The same stack with the order turned round: the owner is drawn on first, while just the dialog
// is up. The box's later appearance and painting must not make the dialog's dropped pixels count
// as good again.
TEST_F(Painting, SavedBitsAreDroppedWhenDrawnBeneathBeforeAWindowAboveDraws)
{
    HWND dialog = popup_over_owner("SavesBits");
    HDC dc = GetDC(owner);
    RECT all{0, 0, 200, 150};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(owner, dc);
    HWND box =
        CreateWindow("SavesBits", "", WS_POPUP | WS_VISIBLE, 70, 60, 60, 50, dialog, 0, 0, nullptr);
    platform.run_until_idle();
    DestroyWindow(box);
    DestroyWindow(dialog);
    platform.run_until_idle();
    EXPECT_EQ(platform.screen_pixel(60, 50), GRAY) << "repainted, not the stale saved pixels";
}

// The window reaches from 150,100 to 250,200, past the owner's edges at 200 and 150. Its class has
// no CS_SAVEBITS, so the owner is spared painting because of the separate surface and not because
// of saved pixels.
TEST_F(Painting, AWindowOfItsOwnSurfaceLeavesItsOwnerAlone)
{
    HWND outside =
        CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE, 150, 100, 100, 100, owner, 0, 0, nullptr);
    platform.run_until_idle();
    EXPECT_EQ(platform.backend().surfaces().size(), 2u) << "it does not fit in its owner";
    MessageLog::instance().clear();
    DestroyWindow(outside);
    platform.run_until_idle();
    EXPECT_EQ(sequence({}), "");
    EXPECT_EQ(platform.backend().surfaces().size(), 1u);
}

}  // namespace

namespace {

TEST(PaletteChanges, AreToldToEveryTopLevelWindowWithTheRealizingOne)
{
    test_support::PlatformSetup setup;
    // The platform is constructed from the setup, so the display driver has to be named before
    // that.
    setup.system_ini = "[boot]\ndisplay.drv=svga256.drv";
    test_support::HeadlessPlatform platform{setup};
    test_support::register_recording_class("Recorder");
    HWND first =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    HWND second =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, 0, 0, 0, nullptr);
    MessageLog::instance().keep_only({WM_PALETTECHANGED});
    MessageLog::instance().clear();

    // LOGPALETTE is declared with room for one entry. This struct has the same layout with room
    // for two, so it can be passed through the cast.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[2];
    } colours{0x300, 2, {{250, 10, 10, 0}, {10, 250, 10, 0}}};
    HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&colours));
    HDC dc = GetDC(first);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    // The old palette goes back before the DC is released, so that the new one is no longer
    // selected anywhere when it is deleted.
    SelectPalette(dc, old, FALSE);
    ReleaseDC(first, dc);
    DeleteObject(palette);

    // The third value is wParam, the window that realized the palette. It is the first window in
    // both messages, and that window hears of its own change as well.
    EXPECT_EQ(
        compare_sequence(MessageLog::instance().entries(),
                         {{WM_PALETTECHANGED, second, first}, {WM_PALETTECHANGED, first, first}}),
        "");
    // No fixture does it here, so the filter is lifted by hand.
    MessageLog::instance().keep_only({});
}

}  // namespace
