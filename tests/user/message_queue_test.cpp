// The queue's API: posting and sending, peeking with and without removal and with filters,
// registered messages, and the quit message.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "test_support/message_log.h"

using test_support::MessageLog;

namespace {

// Two hidden windows share a procedure that answers WM_USER with a sum, and the tests send to
// them, post to them, and read the queue with GetMessage and PeekMessage. The procedure keeps what
// InSendMessage said while it ran, since after the send has returned the answer is different. No
// message loop runs here: posted messages stay queued until a test fetches them.
BOOL s_in_send = FALSE;

LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        s_in_send = InSendMessage();
        // With wParam 20 and lParam 2 this is 42, so the test sees that both arrive and that the
        // result comes back.
        return LRESULT(wParam) * 2 + lParam;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = AnsweringProc;
        wc.lpszClassName = "Answering";
        RegisterClass(&wc);
        window = CreateWindow("Answering", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        other = CreateWindow("Answering", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    }

    test_support::HeadlessPlatform platform;
    HWND window = 0;
    HWND other = 0;
};

TEST_F(MessageQueue, SendCallsTheProcedureAndReturnsItsAnswer)
{
    EXPECT_EQ(SendMessage(window, WM_USER, 20, 2), 42);
    EXPECT_TRUE(s_in_send);
    EXPECT_FALSE(InSendMessage());
    EXPECT_EQ(SendMessage(0x7FFE, WM_USER, 1, 1), 0) << "no such window";
}

TEST_F(MessageQueue, PostedMessagesComeInOrderAndFiltersSkipOthers)
{
    EXPECT_TRUE(PostMessage(window, WM_USER + 1, 1, 0));
    EXPECT_TRUE(PostMessage(other, WM_USER + 2, 2, 0));
    EXPECT_TRUE(PostMessage(window, WM_USER + 3, 3, 0));
    EXPECT_FALSE(PostMessage(0x7FFE, WM_USER, 0, 0));
    MSG msg;
    // The window filter passes over the first message, and PM_NOREMOVE leaves the second one in
    // place to be fetched last.
    ASSERT_TRUE(PeekMessage(&msg, other, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    // Equal bounds select a single message, here the third, ahead of the two posted before it.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.hwnd, other);
    // Zero for both bounds means no filter, so this shows that the queue is empty.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, QuitComesAfterWhatWasPostedBeforeIt)
{
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(5);
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // FALSE marks the quit message, but msg is filled in all the same, with the exit code in
    // wParam.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(MessageQueue, RegisteredMessagesAreSharedByName)
{
    UINT help = RegisterWindowMessage("ScreenSaver.Brevanto");
    // Registered messages take numbers from 0xC000 up, clear of the WM_USER range.
    EXPECT_GE(help, 0xC000);
    // The name differs in case alone and must give the same number.
    EXPECT_EQ(RegisterWindowMessage("screensaver.brevanto"), help);
    EXPECT_NE(RegisterWindowMessage("Other"), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
}

TEST_F(MessageQueue, MessagesOfADestroyedWindowAreDropped)
{
    PostMessage(other, WM_USER, 0, 0);
    DestroyWindow(other);
    MSG msg;
    // The filter looks for the posted message alone, so anything the destruction itself queued
    // does not matter.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
}

}  // namespace
