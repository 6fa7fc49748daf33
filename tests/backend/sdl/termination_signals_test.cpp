// SIGTERM and SIGINT as the SDL backend's wait hears them: each one makes its pipe readable, so
// that a sleeping wait wakes at once, until the wait empties it, and is taken exactly once.
#include "wait/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

namespace sdl_backend {
namespace {

bool wakes_a_wait()
{
    pollfd watched{termination_fd(), POLLIN, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

TEST(TerminationSignals, EachSignalWakesTheWaitAndIsTakenOnce)
{
    watch_termination_signals();
    ASSERT_GE(termination_fd(), 0);
    EXPECT_FALSE(wakes_a_wait());
    EXPECT_FALSE(take_termination_request());

    raise(SIGTERM);
    EXPECT_TRUE(wakes_a_wait());
    EXPECT_TRUE(take_termination_request());
    EXPECT_TRUE(wakes_a_wait()) << "taken, the pipe still wakes until it is emptied";
    empty_termination_pipe();
    EXPECT_FALSE(wakes_a_wait()) << "emptied: the next wait sleeps";
    EXPECT_FALSE(take_termination_request());

    raise(SIGINT);
    raise(SIGTERM);
    EXPECT_TRUE(wakes_a_wait());
    empty_termination_pipe();
    EXPECT_FALSE(wakes_a_wait());
    EXPECT_TRUE(take_termination_request()) << "emptied, the signals are still counted";
    EXPECT_TRUE(take_termination_request()) << "two signals end two waits";
    EXPECT_FALSE(take_termination_request());
}

}  // namespace
}  // namespace sdl_backend
