// Timers on the virtual clock: WM_TIMER made only when nothing else is waiting, never twice for
// one timer however long the wait, KillTimer, timer procedures, and the tick count across 2^32.
#include <gtest/gtest.h>

#include "kernel/clock.h"
#include "test_support/headless_platform.h"
#include "test_support/message_log.h"
#include "win16/kernel.h"

using test_support::MessageLog;

namespace {

// Outlives the fixture, so SetUp empties it for each test.
std::vector<DWORD> s_procedure_calls;

// Records nothing in the MessageLog, so calls made here do not show up in timer_messages.
void CALLBACK CountingTimerProc(HWND, UINT, UINT, DWORD time)
{
    s_procedure_calls.push_back(time);
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::register_recording_class("Recorder");
        MessageLog::instance().keep_only({WM_TIMER, WM_USER});
        // The window stays hidden, so no painting comes between the timers unless a test shows it.
        window = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        s_procedure_calls.clear();
    }
    void TearDown() override { MessageLog::instance().keep_only({}); }

    // Each comparison adds 0 or 1.
    int timer_messages() const
    {
        int count = 0;
        for (const auto& entry : MessageLog::instance().entries())
            count += entry.message == WM_TIMER;
        return count;
    }

    test_support::HeadlessPlatform platform;
    HWND window = 0;
};

TEST_F(Timers, FireOnTheVirtualClock)
{
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 1);
    // Moves the clock and also runs the messages that fall due on the way, whereas the backend's
    // own advance moves the clock alone. The steps give nothing at 99, one tick at 100 and ten
    // more by 1100, 11 in all.
    platform.advance(99);
    EXPECT_EQ(timer_messages(), 0);
    platform.advance(1);
    EXPECT_EQ(timer_messages(), 1);
    platform.advance(1000);
    EXPECT_EQ(timer_messages(), 11);
    EXPECT_EQ(MessageLog::instance().entries().back().wParam, 1);
}

TEST_F(Timers, AreNeverQueuedTwice)
{
    SetTimer(window, 1, 100, nullptr);
    // The clock jumps past ten due times before the program looks at its queue once.
    platform.backend().advance(1000);
    platform.run_until_idle();
    EXPECT_EQ(timer_messages(), 1) << "ten intervals passed, one WM_TIMER";
}

TEST_F(Timers, ComeAfterPostedMessages)
{
    SetTimer(window, 1, 100, nullptr);
    platform.backend().advance(100);
    // Posted after the timer has fallen due, and still delivered first.
    PostMessage(window, WM_USER, 0, 0);
    platform.run_until_idle();
    ASSERT_EQ(MessageLog::instance().entries().size(), 2u);
    EXPECT_EQ(MessageLog::instance().entries()[0].message, WM_USER);
    EXPECT_EQ(MessageLog::instance().entries()[1].message, WM_TIMER);
}

TEST_F(Timers, ComeAfterAPendingPaint)
{
    // Replaces the fixture's filter, which would have hidden WM_PAINT.
    MessageLog::instance().keep_only({WM_TIMER, WM_PAINT});
    SetTimer(window, 1, 100, nullptr);
    ShowWindow(window, SW_SHOW);
    platform.backend().advance(100);
    platform.run_until_idle();
    ASSERT_GE(MessageLog::instance().entries().size(), 2u);
    EXPECT_EQ(MessageLog::instance().entries()[0].message, WM_PAINT);
    EXPECT_EQ(MessageLog::instance().entries()[1].message, WM_TIMER);
}

TEST_F(Timers, StopWhenKilledAndRestartWhenSetAgain)
{
    SetTimer(window, 1, 100, nullptr);
    // The timer is due now, but no message has been fetched, so KillTimer must also do away with
    // the tick that is waiting.
    platform.backend().advance(100);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    platform.advance(500);
    EXPECT_EQ(timer_messages(), 0) << "the due WM_TIMER went with it";
    SetTimer(window, 1, 100, nullptr);
    platform.advance(50);
    // Set again at 50, it falls due at 150. The 99 that follow reach 149, past the 100 at which
    // the first setting would have fired.
    SetTimer(window, 1, 100, nullptr);
    platform.advance(99);
    EXPECT_EQ(timer_messages(), 0) << "setting it again starts the interval again";
}

TEST_F(Timers, CallTheirProcedureFromDispatchMessage)
{
    // Without a window the id passed in is not used; the one returned is needed to kill the timer.
    UINT id = SetTimer(0, 0, 200, CountingTimerProc);
    EXPECT_NE(id, 0);
    platform.advance(400);
    EXPECT_EQ(s_procedure_calls.size(), 2u);
    EXPECT_EQ(timer_messages(), 0);
    EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(Timers, KeepTheirRhythmAcrossTheTickCountWrap)
{
    // Starts 256 before the wrap. The first call comes at 0xFFFFFF00 + 100 = 0xFFFFFF64, the third
    // 300 after the start, which is 300 - 256 = 44 = 0x2C.
    kernel::clock::set_tick_count(0xFFFFFF00UL);
    SetTimer(0, 0, 100, CountingTimerProc);
    platform.advance(1000);
    ASSERT_EQ(s_procedure_calls.size(), 10u);
    EXPECT_EQ(s_procedure_calls[0], 0xFFFFFF64UL);
    EXPECT_EQ(s_procedure_calls[2], 0x0000002CUL) << "the tick count wrapped between";
    for (size_t i = 1; i < s_procedure_calls.size(); ++i) {
        // Cast back to DWORD, the difference is taken modulo 2^32, so it is 100 across the wrap
        // too: 0x2C - 0xFFFFFFC8 = 100.
        EXPECT_EQ(DWORD(s_procedure_calls[i] - s_procedure_calls[i - 1]), 100u);
    }
    // 1000 - 256 = 744 = 0x2E8.
    EXPECT_EQ(GetTickCount(), 0x000002E8UL);
}

// An idle loop sleeps once for each tick, exactly until the timer due first, and is woken by
// nothing else: the show's timer costs one wake-up a tick.
TEST_F(Timers, GetMessageSleepsExactlyUntilTheNextDueTimer)
{
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 30, nullptr);
    platform.backend().advance(10);
    // Waits are counted from here, so sleeps during the set-up do not matter.
    const uint64_t before = platform.backend().sleeping_waits();
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_EQ(platform.backend().sleeping_waits() - before, 1u);
    // The second timer is due at 30 and the clock stands at 10, which leaves 20 to sleep.
    EXPECT_EQ(platform.backend().last_sleep_ms(), 20);

    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 2u) << "due again at 60, before the other at 100";
    EXPECT_EQ(platform.backend().last_sleep_ms(), 30);
    EXPECT_EQ(platform.backend().sleeping_waits() - before, 2u);
}

TEST_F(Timers, AreFewAsInWindows)
{
    int made = 0;
    // SetTimer gives 0 when it has no timer left, so the sum counts the ones made: 16 of the 20
    // asked for.
    for (UINT id = 1; id <= 20; ++id) made += SetTimer(window, id, 1000, nullptr) != 0;
    EXPECT_EQ(made, 16);
}

}  // namespace

namespace {

TEST(Termination, TheBackendsTimeLimitEndsTheMessageLoop)
{
    test_support::HeadlessPlatform platform;
    // Set relative to the backend's present time, which need not be zero.
    platform.backend().set_time_limit(platform.backend().now_ms() + 1000);
    test_support::register_recording_class("Recorder");
    HWND window = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    SetTimer(window, 1, 100, nullptr);
    MSG msg;
    int timers = 0;
    while (GetMessage(&msg, 0, 0, 0)) timers += msg.message == WM_TIMER;
    EXPECT_EQ(msg.message, WM_QUIT);
    // Ticks at 100, 200 and on to 900 are nine. The tenth would fall on the limit itself, and the
    // loop ends instead.
    EXPECT_EQ(timers, 9) << "the ticks before the limit";
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "and a loop asking again ends at once";
}

}  // namespace
