// Activation and focus moving between windows and to another program, the refusal of a
// deactivation, and EnableWindow taking the focus away.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::compare_sequence;
using test_support::Expected;
using test_support::MessageLog;

namespace {

// Refuses to lose its activation, as the saver window does while no close request is pending.
LRESULT CALLBACK KeeperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the refusal, so that the refused attempt can be seen in the log.
    MessageLog::instance().record(window, message, wParam, lParam);
    // Returning 0 to WM_NCACTIVATE with FALSE refuses the deactivation. With TRUE the message
    // takes the default path, so this window can still be activated.
    if (message == WM_NCACTIVATE && wParam == FALSE) return 0;
    return DefWindowProc(window, message, wParam, lParam);
}

// Each test gets its own platform, both window classes and a log limited to activation and focus
// messages. The tests create their windows first, clear the log, trigger one change and compare
// what was recorded since.
class Activation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform member is constructed before SetUp runs, so the classes are registered with
        // a platform that is already there.
        test_support::register_recording_class("Recorder");
        WNDCLASS wc{};
        wc.lpfnWndProc = KeeperProc;
        wc.lpszClassName = "Keeper";
        RegisterClass(&wc);
        // This sets the filter but leaves old entries alone. Creating windows also adds some,
        // which is why tests clear the log before the step they examine.
        MessageLog::instance().keep_only({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS,
                                          WM_KILLFOCUS, WM_CANCELMODE, WM_ENABLE});
    }
    // The filter belongs to the log shared by the process and would otherwise drop messages that
    // later tests expect.
    void TearDown() override { MessageLog::instance().keep_only({}); }

    // The windows are 100 wide, so those the tests place at x 0 and x 200 do not overlap.
    HWND popup(LPCSTR class_name, int x)
    {
        return CreateWindow(class_name, "", WS_POPUP | WS_VISIBLE, int16_t(x), 0, 100, 100, 0, 0, 0,
                            nullptr);
    }

    // A match gives an empty string, so a test compares with "" and a failure prints both
    // sequences.
    std::string sequence(const std::vector<Expected>& expected)
    {
        return compare_sequence(MessageLog::instance().entries(), expected);
    }

    test_support::HeadlessPlatform platform;
};

TEST_F(Activation, MovesBetweenWindowsOfTheTask)
{
    HWND first = popup("Recorder", 0);
    HWND second = popup("Recorder", 200);
    // Showing a new popup activates it, so the one created last is active.
    EXPECT_EQ(GetActiveWindow(), second);
    MessageLog::instance().clear();
    EXPECT_EQ(SetActiveWindow(first), second);
    // The old window is told first, then the new one, and the focus follows once activation has
    // moved. The focus entries check only the window, not wParam.
    EXPECT_EQ(sequence({{WM_NCACTIVATE, second, FALSE},
                        {WM_ACTIVATE, second, WA_INACTIVE},
                        {WM_NCACTIVATE, first, TRUE},
                        {WM_ACTIVATE, first, WA_ACTIVE},
                        {WM_KILLFOCUS, second},
                        {WM_SETFOCUS, first}}),
              "");
    // Entry 1 is the WM_ACTIVATE sent to second. Its lParam holds the other window in the low word
    // and a minimised flag, here 0, in the high word; the sequence comparison does not cover it.
    EXPECT_EQ(MessageLog::instance().entries()[1].lParam, MAKELONG(first, 0))
        << "WM_ACTIVATE names the other window";
    EXPECT_EQ(GetTopWindow(0), first);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(Activation, AWindowThatRefusesItsDeactivationKeepsIt)
{
    HWND other = popup("Recorder", 0);
    HWND keeper = popup("Keeper", 200);
    ASSERT_EQ(GetActiveWindow(), keeper);
    MessageLog::instance().clear();
    // SetActiveWindow returns the previously active window on success; after the refusal it
    // returns 0.
    EXPECT_EQ(SetActiveWindow(other), 0);
    // The single entry also shows that nothing followed the refusal: no WM_ACTIVATE, no focus
    // message and nothing to the other window.
    EXPECT_EQ(sequence({{WM_NCACTIVATE, keeper, FALSE}}), "");
    EXPECT_EQ(GetActiveWindow(), keeper);
    EXPECT_EQ(GetFocus(), keeper);

    MessageLog::instance().clear();
    platform.lose_focus();
    // The loss of focus takes effect when events are processed, so the log is compared after the
    // loop has run dry.
    platform.run_until_idle();
    EXPECT_EQ(sequence({{WM_NCACTIVATE, keeper, FALSE}}), "") << "kept against another program too";
    EXPECT_EQ(GetActiveWindow(), keeper);
}

TEST_F(Activation, GoesToAnotherProgram)
{
    HWND window = popup("Recorder", 0);
    MessageLog::instance().clear();
    platform.lose_focus();
    platform.run_until_idle();
    // No window of this task takes over, so there is no activating half. WM_ACTIVATEAPP comes
    // between the deactivation and the loss of focus.
    EXPECT_EQ(sequence({{WM_NCACTIVATE, window, FALSE},
                        {WM_ACTIVATE, window, WA_INACTIVE},
                        {WM_ACTIVATEAPP, window, FALSE},
                        {WM_KILLFOCUS, window}}),
              "");
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Activation, ClosingAnOwnedWindowGivesTheActivationBackToItsOwner)
{
    HWND owner = popup("Recorder", 0);
    HWND owned =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner, 0, 0, nullptr);
    ASSERT_EQ(GetActiveWindow(), owned);
    MessageLog::instance().clear();
    DestroyWindow(owned);
    // The window being destroyed still gets its deactivation and WM_KILLFOCUS. The messages of the
    // destruction itself do not pass the filter.
    EXPECT_EQ(sequence({{WM_NCACTIVATE, owned, FALSE},
                        {WM_ACTIVATE, owned, WA_INACTIVE},
                        {WM_NCACTIVATE, owner, TRUE},
                        {WM_ACTIVATE, owner, WA_ACTIVE},
                        {WM_KILLFOCUS, owned},
                        {WM_SETFOCUS, owner}}),
              "");
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Activation, DisablingTheFocusedWindowLeavesNoFocus)
{
    HWND parent = popup("Recorder", 0);
    // For a child window the menu argument is its identifier, here 1.
    HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, HMENU(1),
                              0, nullptr);
    SetFocus(child);
    MessageLog::instance().clear();
    // EnableWindow returns whether the window was disabled before the call: FALSE here, and TRUE
    // when it is enabled again below.
    EXPECT_FALSE(EnableWindow(child, FALSE)) << "it was enabled";
    // Modes such as mouse capture are cancelled first, then the focus goes, and WM_ENABLE arrives
    // last.
    EXPECT_EQ(sequence({{WM_CANCELMODE, child}, {WM_KILLFOCUS, child}, {WM_ENABLE, child, FALSE}}),
              "");
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "it was disabled";
    EXPECT_EQ(GetFocus(), 0) << "enabling gives no focus";
}

}  // namespace

namespace {

TEST(DesktopFocus, MovingBetweenTheTasksSurfacesKeepsTheTaskActive)
{
    test_support::HeadlessPlatform platform;
    test_support::register_recording_class("Recorder");
    HWND first =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 100, 0, 50, 50, 0, 0, 0, nullptr);
    // The surfaces are listed from back to front, so index 0 belongs to first and index 1 to the
    // second window, which is active now.
    auto surfaces = platform.backend().surfaces();
    ASSERT_EQ(surfaces.size(), 2u);
    MessageLog::instance().clear();
    MessageLog::instance().keep_only({WM_ACTIVATEAPP});

    backend::Event lost;
    lost.type = backend::EventType::FocusLost;
    lost.surface = surfaces[1];
    backend::Event gained;
    gained.type = backend::EventType::FocusGained;
    gained.surface = surfaces[0];
    // Both events are queued before the loop runs, so the loss is followed at once by the gain on
    // the other surface, as when the user switches between two windows of one program.
    platform.backend().add_event(platform.backend().now_ms(), lost);
    platform.backend().add_event(platform.backend().now_ms(), gained);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_TRUE(MessageLog::instance().entries().empty()) << "no WM_ACTIVATEAPP either way";

    lost.surface = surfaces[1];
    platform.backend().add_event(platform.backend().now_ms(), lost);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), first) << "a surface that is not the active one's loses nothing";
    // This test has no fixture to reset the shared filter, so it does so itself.
    MessageLog::instance().keep_only({});
}

}  // namespace

namespace {

TEST(DesktopFocus, ADisabledOwnerBringsItsModalWindowForward)
{
    test_support::HeadlessPlatform platform;
    test_support::register_recording_class("Recorder");
    HWND owner =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    // Disabling the owner before the second window appears sets up the state of a modal dialog.
    EnableWindow(owner, FALSE);
    HWND modal =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, owner, 0, 0, nullptr);
    auto surfaces = platform.backend().surfaces();
    ASSERT_EQ(surfaces.size(), 2u);
    ASSERT_EQ(GetActiveWindow(), modal);

    backend::Event gained;
    gained.type = backend::EventType::FocusGained;
    gained.surface = surfaces[0];
    // Raising the owner's surface and then reporting its focus imitates a desktop that has brought
    // the owner to the front.
    platform.backend().raise_surface(surfaces[0]);
    platform.backend().add_event(platform.backend().now_ms(), gained);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_EQ(platform.backend().surfaces().back(), surfaces[1]) << "raised above its owner again";

    // The point (10, 10) lies in the owner but outside the modal window, which starts at (50, 50).
    platform.click(10, 10);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), modal) << "a click on the disabled owner changes nothing";
}

}  // namespace
