// The message-filter hook: installed in a chain, handed on through DefHookProc, called by the
// modal loop with MSGF_DIALOGBOX for every message before the dialog's keyboard handling, a
// non-zero result swallowing the message; removed again.
#include <gtest/gtest.h>

#include "messages/modal_loop.h"
#include "test_support/headless_platform.h"
#include "test_support/message_log.h"
#include "win16/far_pointer.h"

using test_support::MessageLog;

namespace {

// Two hook procedures note their calls in s_calls, and the tests install them in varying order,
// then pass messages through CallMsgFilter or run_modal_loop. Both variables are at file level
// because a hook procedure gets no context argument. SwallowF1 hands on through s_next, so a test
// installing it must store the result of SetWindowsHook there before messages flow. SetUp clears
// s_calls but neither s_next nor the hook chain, so each test removes the hooks it installed.
HHOOK s_next = nullptr;
std::vector<std::string> s_calls;

// Notes the call before deciding, so swallowed messages are listed too. A key press in a dialog
// gives "first 0 256": MSGF_DIALOGBOX is 0 and WM_KEYDOWN is 256. DefHookProc gets the address of
// s_next so that it can change the record.
LRESULT CALLBACK SwallowF1(int16_t code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = LParamToPtr<const MSG*>(lParam);
    s_calls.push_back("first " + std::to_string(code) + " " + std::to_string(msg->message));
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;
    return LRESULT(DefHookProc(code, wParam, lParam, &s_next));
}

// Ends the chain: it does not call DefHookProc, and its 0 lets the message through.
LRESULT CALLBACK Older(int16_t code, WPARAM, LPARAM lParam)
{
    const MSG* msg = LParamToPtr<const MSG*>(lParam);
    s_calls.push_back("older " + std::to_string(code) + " " + std::to_string(msg->message));
    return 0;
}

class Hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_calls.clear();
        test_support::register_recording_class("Recorder");
        window =
            CreateWindow("Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
        platform.run_until_idle();
        MessageLog::instance().keep_only({WM_KEYDOWN, WM_USER});
        // Comes after the pumping, so that the entry counts in the tests start from nothing.
        MessageLog::instance().clear();
    }
    void TearDown() override { MessageLog::instance().keep_only({}); }

    test_support::HeadlessPlatform platform;
    HWND window = 0;
};

TEST_F(Hooks, InstallReturnsThePreviousHookAndRemovalEndsTheCalls)
{
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, Older), nullptr);
    s_next = SetWindowsHook(WH_MSGFILTER, SwallowF1);
    // The handle is the address of the procedure itself, which is why the cast can be compared.
    EXPECT_EQ(s_next, reinterpret_cast<HHOOK>(Older));
    MSG msg{window, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    // The hook installed last runs first and hands on to the older one.
    EXPECT_EQ(s_calls, (std::vector<std::string>{"first 0 256", "older 0 256"}));
    msg.wParam = VK_F1;
    EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, SwallowF1));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, Older));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, Older));
    s_calls.clear();
    // The same F1 message that was swallowed above now passes, since no hook is left to stop it.
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_TRUE(s_calls.empty());
}

// Neither notes its call nor hands on, so if it were still reached the "older" entry would be
// missing.
LRESULT CALLBACK Middle(int16_t, WPARAM, LPARAM)
{
    return 0;
}

TEST_F(Hooks, HandingOnPassesOverARemovedHook)
{
    SetWindowsHook(WH_MSGFILTER, Older);
    SetWindowsHook(WH_MSGFILTER, Middle);
    s_next = SetWindowsHook(WH_MSGFILTER, SwallowF1);
    // At this point s_next still holds Middle, so handing on has to step past it to Older.
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, Middle));
    MSG msg{window, WM_KEYDOWN, 'B', 0, 0, {}};
    CallMsgFilter(&msg, MSGF_DIALOGBOX);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"first 0 256", "older 0 256"}));
    EXPECT_EQ(s_next, reinterpret_cast<HHOOK>(Older)) << "the record of the next hook is rewritten";
    UnhookWindowsHook(WH_MSGFILTER, SwallowF1);
    UnhookWindowsHook(WH_MSGFILTER, Older);
}

TEST_F(Hooks, TheModalLoopFiltersEveryMessageBeforeItsKeyboardHandling)
{
    s_next = SetWindowsHook(WH_MSGFILTER, SwallowF1);
    platform.key(VK_F1);
    platform.key('A', 'a');
    std::vector<std::string> handled;
    int idles = 0;
    user::ModalLoop loop;
    loop.window = window;
    // Ends the loop when one key has reached the keyboard handler and one message has reached the
    // window; for 'A' both happen in turn.
    loop.ended = [&] {
        return handled.size() >= 1 && MessageLog::instance().entries().size() >= 1;
    };
    // A true result would claim the message and keep it from the window. 'A' is noted as 65 and
    // answered with false, so it goes on to be dispatched.
    loop.keyboard = [&](MSG& msg) {
        if (msg.message != WM_KEYDOWN) return false;
        handled.push_back(std::to_string(msg.wParam));
        return msg.wParam == VK_RETURN;
    };
    loop.idle = [&] { ++idles; };
    EXPECT_TRUE(user::run_modal_loop(loop));
    EXPECT_EQ(handled, (std::vector<std::string>{"65"})) << "F1 was swallowed by the hook";
    ASSERT_EQ(MessageLog::instance().entries().size(), 1u);
    EXPECT_EQ(MessageLog::instance().entries()[0].wParam, 'A')
        << "dispatched after the keyboard handling";
    EXPECT_EQ(s_calls.front(), "first 0 256");
    UnhookWindowsHook(WH_MSGFILTER, SwallowF1);
}

TEST_F(Hooks, TheModalLoopEndsOnQuitAndPostsItAgain)
{
    PostQuitMessage(3);
    user::ModalLoop loop;
    loop.window = window;
    // Leaves the quit message as the one way out, which the false result reports.
    loop.ended = [] { return false; };
    EXPECT_FALSE(user::run_modal_loop(loop));
    MSG msg;
    // GetMessage answers FALSE for WM_QUIT, so the message is in the queue again, with its exit
    // code 3, for an outer loop to find.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Hooks, TheModalLoopIdlesWhenTheQueueIsEmpty)
{
    int idles = 0;
    user::ModalLoop loop;
    loop.window = window;
    loop.ended = [&] { return idles == 2; };
    // The first idle posts a message, so the loop has to go back and dispatch it before the queue
    // runs empty a second time and idles reaches 2.
    loop.idle = [&] {
        if (++idles == 1) PostMessage(window, WM_USER, 0, 0);
    };
    EXPECT_TRUE(user::run_modal_loop(loop));
    EXPECT_EQ(MessageLog::instance().entries().size(), 1u)
        << "the message posted at the first idle";
}

}  // namespace
