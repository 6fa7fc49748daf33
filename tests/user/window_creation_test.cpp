// The messages of creation, showing and destruction, against the orders Windows 3.1 sends.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::compare_sequence;
using test_support::Expected;
using test_support::MessageLog;
using test_support::optional;

namespace {

// Records before it refuses, so the log holds the WM_CREATE that got -1 and what follows it.
LRESULT CALLBACK RefusingCreateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog::instance().record(window, message, wParam, lParam);
    if (message == WM_CREATE) return -1;
    return DefWindowProc(window, message, wParam, lParam);
}

// No filter is set by default, so a sequence here has to account for each message a call produces,
// not just chosen kinds.
class WindowCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is shared with the other tests and may still hold their entries.
        MessageLog::instance().clear();
        test_support::register_recording_class("Recorder", 0, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }

    std::string sequence(const std::vector<Expected>& expected)
    {
        return compare_sequence(MessageLog::instance().entries(), expected);
    }

    test_support::HeadlessPlatform platform;
};

TEST_F(WindowCreation, VisiblePopupIsCreatedShownAndActivatedInOrder)
{
    HWND popup = CreateWindowEx(WS_EX_TOPMOST, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                480, 0, 0, 0, nullptr);
    ASSERT_NE(popup, 0);
    // A window of 0 in an Expected matches any window, and values left out are not compared. The
    // activation and focus messages fall between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED, as
    // showing the window is what activates it.
    EXPECT_EQ(sequence({
                  {WM_NCCREATE},
                  {WM_NCCALCSIZE, 0, FALSE},
                  {WM_CREATE},
                  {WM_SIZE},
                  {WM_MOVE},
                  {WM_SHOWWINDOW, 0, TRUE},
                  {WM_WINDOWPOSCHANGING},
                  {WM_ACTIVATEAPP, 0, TRUE},
                  {WM_NCACTIVATE, 0, TRUE},
                  {WM_ACTIVATE, 0, WA_ACTIVE},
                  {WM_SETFOCUS},
                  optional(WM_NCPAINT),
                  optional(WM_ERASEBKGND),
                  {WM_WINDOWPOSCHANGED},
              }),
              "");
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(GetWindowLong(popup, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
}

TEST_F(WindowCreation, HiddenOverlappedWindowIsAskedForItsSizesFirst)
{
    HWND window =
        CreateWindow("Recorder", "Main", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
    // WM_GETMINMAXINFO arrives even before WM_NCCREATE, so a window procedure must be ready for a
    // message ahead of the one that usually sets up its data. The plain popup above gets none.
    EXPECT_EQ(sequence({{WM_GETMINMAXINFO},
                        {WM_NCCREATE},
                        {WM_NCCALCSIZE},
                        {WM_CREATE},
                        {WM_SIZE},
                        {WM_MOVE}}),
              "");
    EXPECT_NE(MessageLog::instance().entries()[0].lParam, 0)
        << "WM_GETMINMAXINFO carries its record";
    EXPECT_FALSE(IsWindowVisible(window));
    // Without WS_VISIBLE, creation ends after WM_MOVE and activates nothing.
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(WindowCreation, ChildIsCreatedWithoutActivationAndNotifiesItsParent)
{
    HWND parent =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    // Drops the parent's own creation and activation, leaving the child's.
    MessageLog::instance().clear();
    HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 30, parent,
                              HMENU(7), 0, nullptr);
    ASSERT_NE(child, 0);
    // The parent is told after the child's WM_MOVE but before the child is shown, with WM_CREATE
    // in wParam. No activation or focus message appears, as a child does not become the active
    // window.
    EXPECT_EQ(sequence({{WM_NCCREATE, child},
                        {WM_NCCALCSIZE, child},
                        {WM_CREATE, child},
                        {WM_SIZE, child},
                        {WM_MOVE, child},
                        {WM_PARENTNOTIFY, parent, WM_CREATE},
                        {WM_SHOWWINDOW, child, TRUE},
                        {WM_WINDOWPOSCHANGING, child},
                        optional(WM_NCPAINT, child),
                        optional(WM_ERASEBKGND, child),
                        {WM_WINDOWPOSCHANGED, child}}),
              "");
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), parent);
    // For a child, the menu argument of CreateWindow is its id, so HMENU(7) is read back as 7.
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 7);
    EXPECT_EQ(GetFocus(), parent);
}

TEST_F(WindowCreation, RefusedCreationGivesNoWindow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = RefusingCreateProc;
    wc.lpszClassName = "Refusing";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a class is registered once";
    EXPECT_EQ(CreateWindow("Refusing", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // The answer -1 does not end things at once: WM_DESTROY and WM_NCDESTROY still come, so a
    // procedure that set something up in WM_NCCREATE can release it.
    EXPECT_EQ(sequence({{WM_NCCREATE}, {WM_NCCALCSIZE}, {WM_CREATE}, {WM_DESTROY}, {WM_NCDESTROY}}),
              "");
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowCreation, DestructionHidesDeactivatesAndDestroysParentsBeforeChildren)
{
    HWND parent =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    // WS_EX_NOPARENTNOTIFY keeps WM_PARENTNOTIFY out of the sequence when the child is destroyed.
    HWND child = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0,
                                50, 30, parent, HMENU(1), 0, nullptr);
    platform.run_until_idle();
    MessageLog::instance().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // The window is hidden first, then loses activation and focus, and only then is destroyed.
    // WM_DESTROY goes from parent to child and WM_NCDESTROY back from child to parent, so a parent
    // can still reach its children in WM_DESTROY.
    EXPECT_EQ(sequence({{WM_WINDOWPOSCHANGING, parent},
                        {WM_WINDOWPOSCHANGED, parent},
                        {WM_NCACTIVATE, parent, FALSE},
                        {WM_ACTIVATE, parent, WA_INACTIVE},
                        {WM_ACTIVATEAPP, parent, FALSE},
                        {WM_KILLFOCUS, parent},
                        {WM_DESTROY, parent},
                        {WM_DESTROY, child},
                        {WM_NCDESTROY, child},
                        {WM_NCDESTROY, parent}}),
              "");
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(WindowCreation, OwnedWindowsGoBeforeTheirOwner)
{
    HWND owner =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    HWND owned = CreateWindow("Recorder", "", WS_POPUP, 10, 10, 50, 50, owner, 0, 0, nullptr);
    // The same word that holds a child's parent holds the owner of a popup.
    EXPECT_EQ(GetWindowWord(owned, GWW_HWNDPARENT), owner);
    MessageLog::instance().clear();
    MessageLog::instance().keep_only({WM_DESTROY, WM_NCDESTROY});
    DestroyWindow(owner);
    // An owned window is wholly gone before its owner's WM_DESTROY, unlike a child, whose
    // destruction is nested inside its parent's.
    EXPECT_EQ(sequence({{WM_DESTROY, owned},
                        {WM_NCDESTROY, owned},
                        {WM_DESTROY, owner},
                        {WM_NCDESTROY, owner}}),
              "");
    // This test set the filter itself, and the fixture has no TearDown to lift it.
    MessageLog::instance().keep_only({});
}

TEST_F(WindowCreation, WindowDataAndTextRoundTrip)
{
    HWND window = CreateWindow("Recorder", "First", WS_POPUP, 5, 6, 70, 80, 0, 0, 0, nullptr);
    char text[16];
    EXPECT_EQ(GetWindowText(window, text, sizeof text), 5);
    EXPECT_STREQ(text, "First");
    SetWindowText(window, "A longer caption");
    // The length leaves out the closing null, so the 16 characters would not fit whole into text,
    // which has 16 places.
    EXPECT_EQ(GetWindowTextLength(window), 16);
    // A size of 6 leaves room for 5 characters and the null, and the result counts the characters
    // copied.
    EXPECT_EQ(GetWindowText(window, text, 6), 5) << "cut to the buffer";
    EXPECT_STREQ(text, "A lon");
    EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & WS_POPUP, WS_POPUP);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 5);
    // Edges are position plus size: 6 + 80 = 86.
    EXPECT_EQ(rect.bottom, 86);
    GetClientRect(window, &rect);
    // Client coordinates start at 0, and a popup without a border has a client area as wide as the
    // window, hence 70 and not 75.
    EXPECT_EQ(rect.right, 70);
    EXPECT_EQ(FindWindow("recorder", "A longer caption"), window) << "class names ignore case";
}

}  // namespace

namespace {

TEST_F(WindowCreation, HidingAndShowingAgainMoveTheActivation)
{
    HWND first =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    // Made last and visible, so it is the active window when the test begins.
    HWND second =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, 0, 0, 0, nullptr);
    platform.run_until_idle();
    MessageLog::instance().clear();
    EXPECT_TRUE(ShowWindow(second, SW_HIDE));
    // The window is hidden before it is deactivated, and the focus moves after both activation
    // changes. No WM_ACTIVATEAPP is sent, since the activation stays within the program.
    EXPECT_EQ(sequence({{WM_SHOWWINDOW, second, FALSE},
                        {WM_WINDOWPOSCHANGING, second},
                        {WM_WINDOWPOSCHANGED, second},
                        {WM_NCACTIVATE, second, FALSE},
                        {WM_ACTIVATE, second, WA_INACTIVE},
                        {WM_NCACTIVATE, first, TRUE},
                        {WM_ACTIVATE, first, WA_ACTIVE},
                        {WM_KILLFOCUS, second},
                        {WM_SETFOCUS, first}}),
              "");
    EXPECT_FALSE(ShowWindow(second, SW_HIDE)) << "it was hidden already";
    MessageLog::instance().clear();
    // ShowWindow returns whether the window was visible before, not whether the call worked, so
    // showing a hidden one gives FALSE.
    EXPECT_FALSE(ShowWindow(second, SW_SHOWNA));
    // The showing messages come without WM_ACTIVATE or WM_SETFOCUS, and the first window keeps the
    // activation it gained above.
    EXPECT_EQ(sequence({{WM_SHOWWINDOW, second, TRUE},
                        {WM_WINDOWPOSCHANGING, second},
                        test_support::optional(WM_NCPAINT),
                        test_support::optional(WM_ERASEBKGND),
                        {WM_WINDOWPOSCHANGED, second}}),
              "");
    EXPECT_EQ(GetActiveWindow(), first) << "SW_SHOWNA does not activate";
}

}  // namespace
