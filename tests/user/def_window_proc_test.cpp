// DefWindowProc for what programs leave to it: closing, system commands, the class brush and
// cursor, and the caption drawn active or inactive.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::MessageLog;

namespace {

// Each test makes windows of a message-recording class, drives them through the headless platform
// or direct calls, and then reads the message log, the active window, geometry or screen pixels.
// SetUp registers the class before a window is created and narrows the log to three messages;
// TearDown resets that filter because MessageLog is one shared instance. Simulated keys and
// painting take effect when run_until_idle pumps them, so the tests call it before they look at
// the result.
class DefaultProcessing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A system colour index plus one, cast to HBRUSH, is the Windows way to name a system
        // colour as class brush; the one keeps index 0 apart from a null brush.
        test_support::register_recording_class("Recorder", 0, HBRUSH(COLOR_BTNSHADOW + 1));
        MessageLog::instance().keep_only({WM_CLOSE, WM_DESTROY, WM_SYSCOMMAND});
    }
    void TearDown() override { MessageLog::instance().keep_only({}); }

    // Can find only what the filter from SetUp lets into the log, so a test asking for another
    // message must widen the filter first.
    bool logged(HWND window, UINT message) const
    {
        for (const auto& entry : MessageLog::instance().entries()) {
            if (entry.window == window && entry.message == message) return true;
        }
        return false;
    }

    test_support::HeadlessPlatform platform;
};

TEST_F(DefaultProcessing, TheCloseCommandClosesAndClosingDestroys)
{
    HWND window = CreateWindow("Recorder", "Closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                               80, 0, 0, 0, nullptr);
    MessageLog::instance().clear();
    // SC_CLOSE is 0xF060, so this sends 0xF063, which gives 0xF060 again once the low four bits
    // are masked off. SendMessage returns after the work is done, so no pumping is needed before
    // the checks.
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE | 0x3, 0);
    EXPECT_TRUE(logged(window, WM_CLOSE)) << "the low four bits are not looked at";
    EXPECT_TRUE(logged(window, WM_DESTROY));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DefaultProcessing, AltEscapeSwitchesToTheNextWindow)
{
    HWND first =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    HWND second =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, 0, 0, 0, nullptr);
    // The window created last is the active one. The rest of the test means nothing without this
    // start, hence ASSERT.
    ASSERT_EQ(GetActiveWindow(), second);
    platform.key(VK_ESCAPE, 0, backend::MOD_ALT);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), first);
    platform.key(VK_TAB, 0, backend::MOD_ALT);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), second) << "Alt+Tab switches as Alt+Esc does";
}

TEST_F(DefaultProcessing, TheBackgroundIsTheClassBrushOrSystemColour)
{
    CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    platform.run_until_idle();
    // The popup has neither border nor caption, so its middle shows plain background. The mask
    // keeps the three colour bytes.
    EXPECT_EQ(platform.screen_pixel(25, 25), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
}

TEST_F(DefaultProcessing, TheCaptionShowsWhetherTheWindowIsActive)
{
    HWND first = CreateWindow("Recorder", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60, 0,
                              0, 0, nullptr);
    platform.run_until_idle();
    // Halfway across the window and five pixels down lies in the caption, and the empty title
    // leaves no text there. Each call reads the screen afresh.
    auto caption_pixel = [&] { return platform.screen_pixel(50, 5); };
    EXPECT_EQ(caption_pixel(), 0x000080u) << "the active caption colour";
    // Placed at x 200, clear of the first window's 100 pixels, so the probed pixel changes through
    // activation and not through being covered.
    HWND second =
        CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 200, 0, 50, 50, 0, 0, 0, nullptr);
    platform.run_until_idle();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(caption_pixel(), 0xFFFFFFu) << "the inactive caption colour";
    SetActiveWindow(first);
    platform.run_until_idle();
    EXPECT_EQ(caption_pixel(), 0x000080u);
}

TEST_F(DefaultProcessing, TheClientAreaLiesInsideFrameAndCaption)
{
    RECT rect{0, 0, 100, 50};
    AdjustWindowRect(&rect, WS_CAPTION, FALSE);
    // AdjustWindowRect moves left and top below zero, so the outer size is the difference of the
    // edges, not right and bottom alone.
    HWND window =
        CreateWindow("Recorder", "", WS_POPUP | WS_CAPTION, 0, 0, int16_t(rect.right - rect.left),
                     int16_t(rect.bottom - rect.top), 0, 0, 0, nullptr);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The window stands at 0,0, so the client origin on screen equals the space taken by frame and
    // caption. Vertically that is SM_CYCAPTION alone, with no border added.
    EXPECT_EQ(origin.x, GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(origin.y, GetSystemMetrics(SM_CYCAPTION));
}

}  // namespace
