// Keys and mouse buttons as messages: the focus window gets keys, the active window gets them
// as system keys while nothing has the focus, Alt makes system keys, TranslateMessage makes
// WM_CHAR, and the mouse comes in client coordinates.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::compare_sequence;
using test_support::Expected;
using test_support::MessageLog;

namespace {

// The platform is given key strokes and clicks, run_until_idle turns them into messages for
// windows that record them, and the tests compare the log with what they expect. The fixture's
// window covers x 100 to 300 and y 50 to 150 on screen, so client coordinates are the click's less
// 100 and 50. Messages outside the filter are not logged and cannot upset a sequence. The capture
// test builds its own platform and windows and therefore also resets the shared filter itself.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without CS_DBLCLKS a window gets a second plain WM_LBUTTONDOWN in place of
        // WM_LBUTTONDBLCLK.
        test_support::register_recording_class("Recorder", CS_DBLCLKS);
        MessageLog::instance().keep_only(
            {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_MOUSEMOVE,
             WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
             WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SYSCOMMAND});
        window = CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, 0, 0, 0,
                              nullptr);
        // Showing the window activates it; pumping first and clearing afterwards keeps that
        // WM_ACTIVATE out of the tests.
        platform.run_until_idle();
        MessageLog::instance().clear();
    }
    void TearDown() override { MessageLog::instance().keep_only({}); }

    // The tests compare the result with an empty string, which stands for a match; any other text
    // appears in the failure output.
    std::string sequence(const std::vector<Expected>& expected)
    {
        return compare_sequence(MessageLog::instance().entries(), expected);
    }

    test_support::HeadlessPlatform platform;
    HWND window = 0;
};

TEST_F(Input, KeysGoToTheFocusAndTypeCharacters)
{
    platform.key('A', 'a');
    platform.run_until_idle();
    // One key call gives both press and release. The character comes between them because it is
    // made while the press is being handled.
    EXPECT_EQ(
        sequence({{WM_KEYDOWN, window, 'A'}, {WM_CHAR, window, 'a'}, {WM_KEYUP, window, 'A'}}), "");
}

TEST_F(Input, AltMakesSystemKeys)
{
    // The 0 says that the key has no character, so no WM_SYSCHAR is expected although the filter
    // would log it.
    platform.key('X', 0, backend::MOD_ALT);
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_SYSKEYDOWN, window, 'X'}, {WM_SYSKEYUP, window, 'X'}}), "");
    EXPECT_NE(MessageLog::instance().entries()[0].lParam & (1L << 29), 0) << "the Alt bit";
}

TEST_F(Input, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys)
{
    // The window stays active but loses the focus, so the keys below become system keys with no
    // Alt held.
    SetFocus(0);
    platform.key(VK_RETURN, '\r');
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_SYSKEYDOWN, window, VK_RETURN},
                        {WM_SYSCHAR, window, '\r'},
                        {WM_SYSKEYUP, window, VK_RETURN}}),
              "");
}

TEST_F(Input, SystemKeysBecomeSystemCommands)
{
    struct Case {
        uint8_t key;
        uint8_t modifiers;
        UINT command;
    };
    const Case cases[] = {
        {VK_ESCAPE, backend::MOD_ALT, SC_NEXTWINDOW},
        {VK_ESCAPE, backend::MOD_ALT | backend::MOD_SHIFT, SC_PREVWINDOW},
        {VK_TAB, backend::MOD_ALT, SC_NEXTWINDOW},
        {VK_ESCAPE, backend::MOD_CONTROL, SC_TASKLIST},
    };
    for (const Case& c : cases) {
        // The first and third cases expect the same command, so an entry left from an earlier case
        // could make a later one pass.
        MessageLog::instance().clear();
        platform.key(c.key, 0, c.modifiers);
        platform.run_until_idle();
        bool found = false;
        for (const auto& entry : MessageLog::instance().entries()) {
            // Searches instead of comparing a sequence, because the key messages around the
            // command differ from case to case.
            if (entry.message == WM_SYSCOMMAND && entry.wParam == c.command) found = true;
        }
        EXPECT_TRUE(found) << "key " << int(c.key) << " with modifiers " << int(c.modifiers);
    }
}

TEST_F(Input, ButtonsArriveInClientCoordinates)
{
    // Positions are on the screen: 110,60 is 10,10 in the client area.
    platform.click(110, 60, backend::MouseButton::Left);
    platform.click(120, 70, backend::MouseButton::Right);
    platform.click(130, 80, backend::MouseButton::Middle);
    platform.run_until_idle();
    // Each click gives three entries, a move, a press and a release, so the left press is entry 1
    // and the middle press entry 7.
    EXPECT_EQ(sequence({{WM_MOUSEMOVE},
                        {WM_LBUTTONDOWN, window, MK_LBUTTON},
                        {WM_LBUTTONUP},
                        {WM_MOUSEMOVE},
                        {WM_RBUTTONDOWN},
                        {WM_RBUTTONUP},
                        {WM_MOUSEMOVE},
                        {WM_MBUTTONDOWN},
                        {WM_MBUTTONUP}}),
              "");
    EXPECT_EQ(MessageLog::instance().entries()[1].lParam, MAKELONG(10, 10));
    // 130 - 100 and 80 - 50 give 30,30.
    EXPECT_EQ(MessageLog::instance().entries()[7].lParam, MAKELONG(30, 30));
}

TEST_F(Input, ASecondQuickClickIsADoubleClick)
{
    platform.click(150, 60);
    platform.click(150, 60);
    platform.run_until_idle();
    // The move is reported again although the position is the same. The double click takes the
    // place of the second press, and its release follows as usual.
    EXPECT_EQ(sequence({{WM_MOUSEMOVE},
                        {WM_LBUTTONDOWN},
                        {WM_LBUTTONUP},
                        {WM_MOUSEMOVE},
                        {WM_LBUTTONDBLCLK},
                        {WM_LBUTTONUP}}),
              "");
}

TEST_F(Input, AClickActivatesAnInactiveWindow)
{
    // Created last, it becomes active and leaves the fixture's window inactive. It lies well away
    // from the point clicked.
    HWND other =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50, 0, 0, 0, nullptr);
    platform.run_until_idle();
    MessageLog::instance().clear();
    platform.click(150, 60);
    platform.run_until_idle();
    // The move alone activates nothing. On the press the window is asked first, then the old
    // window is told before the new one, and the press itself arrives after the activation.
    EXPECT_EQ(sequence({{WM_MOUSEMOVE, window},
                        {WM_MOUSEACTIVATE, window},
                        {WM_ACTIVATE, other, WA_INACTIVE},
                        {WM_ACTIVATE, window, WA_CLICKACTIVE},
                        {WM_LBUTTONDOWN, window},
                        {WM_LBUTTONUP, window}}),
              "");
    EXPECT_EQ(GetActiveWindow(), window);
}

}  // namespace

namespace {

TEST(Capture, TakesTheMouseOutsideItsWindow)
{
    test_support::HeadlessPlatform platform;
    test_support::register_recording_class("Recorder");
    HWND left =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    HWND right =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, 0, 0, 0, nullptr);
    platform.run_until_idle();
    // Set after both windows exist; the test needs the presses alone.
    MessageLog::instance().keep_only({WM_LBUTTONDOWN});
    MessageLog::instance().clear();
    // SetCapture answers with the window that had the capture before, here none.
    EXPECT_EQ(SetCapture(left), 0);
    platform.click(210, 20);
    platform.run_until_idle();
    ASSERT_EQ(MessageLog::instance().entries().size(), 1u);
    EXPECT_EQ(MessageLog::instance().entries()[0].window, left);
    // The point lies inside the right window, yet the left one gets it. That window stands at 0,0,
    // so client and screen coordinates agree; relative to the right one it would be 10,20.
    EXPECT_EQ(MessageLog::instance().entries()[0].lParam, MAKELONG(210, 20));
    EXPECT_EQ(GetCapture(), left);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    platform.click(250, 20);
    platform.run_until_idle();
    // The log still holds the captured click, so the newest entry is the one to look at.
    EXPECT_EQ(MessageLog::instance().entries().back().window, right);
    MessageLog::instance().keep_only({});
}

}  // namespace
