// What the keeper does after a saver's end: which ends unlock, and how long it waits before it
// starts a failed saver again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <vector>

#include "lock_keeper/restart_backoff.h"
#include "lock_keeper/saver_end.h"
#include "test_support/case_name.h"

namespace lock_keeper {
namespace {

using std::chrono::milliseconds;

struct EndCase {
    const char* name;
    SaverExit exit;
    bool window_came_up;
    bool covering_for_failure;
    SaverEnd end;
};

class SaverEndJudged : public ::testing::TestWithParam<EndCase> {};

TEST_P(SaverEndJudged, OnlyASaverThatCouldAskForThePasswordUnlocks)
{
    const EndCase& c = GetParam();
    EXPECT_EQ(judge_saver_end(c.exit, c.window_came_up, c.covering_for_failure), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SaverEndJudged,
    ::testing::Values(
        EndCase{"NormalEnd", {false, 0}, true, false, SaverEnd::EndsTheLock},
        EndCase{"ExitValuePassedOn", {false, 3}, true, false, SaverEnd::EndsTheLock},
        EndCase{"FirstSaverFailingToStart", {false, 2}, false, false, SaverEnd::EndsTheLock},
        EndCase{"KilledWithItsWindowUp", {true, SIGKILL}, true, false, SaverEnd::StartAgain},
        EndCase{"CrashedBeforeItsWindow", {true, SIGSEGV}, false, false, SaverEnd::StartAgain},
        EndCase{"KilledAgainAfterARestart", {true, SIGKILL}, true, true, SaverEnd::StartAgain},
        EndCase{"RestartedSaverAfterThePassword", {false, 0}, true, true, SaverEnd::EndsTheLock},
        EndCase{"RestartedSaverEndingUnseen", {false, 0}, false, true, SaverEnd::StartAgain}),
    test_support::case_name);

TEST(SaverExitValue, IsTheSaversOwnOrTheShellsForASignal)
{
    EXPECT_EQ(exit_value_of({false, 0}), 0);
    EXPECT_EQ(exit_value_of({false, 2}), 2);
    EXPECT_EQ(exit_value_of({true, SIGTERM}), 128 + SIGTERM);
}

TEST(RestartBackoff, DoublesWhileSaversFailQuicklyUpToACeiling)
{
    RestartBackoff backoff;
    std::vector<long long> delays;
    for (int failure = 0; failure < 10; ++failure) {
        delays.push_back(backoff.after_failure(milliseconds{100}).count());
    }
    EXPECT_EQ(delays,
              (std::vector<long long>{0, 500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    EXPECT_EQ(backoff.quick_failures(), 10);
}

TEST(RestartBackoff, StartsAfreshAfterASaverThatRanSteadily)
{
    RestartBackoff backoff;
    backoff.after_failure(milliseconds{0});
    backoff.after_failure(milliseconds{0});
    EXPECT_EQ(backoff.after_failure(milliseconds{0}), milliseconds{1000});
    EXPECT_EQ(backoff.after_failure(RestartBackoff::STEADY_RUN), milliseconds{0});
    EXPECT_EQ(backoff.after_failure(RestartBackoff::STEADY_RUN - milliseconds{1}),
              milliseconds{500});
}

}  // namespace
}  // namespace lock_keeper
