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

// Rows are filled by position, so reordering these fields silently changes what a row means or
// stops it compiling. The name also becomes part of the test's name, and GoogleTest accepts only
// letters, digits and underscores there and no duplicates.
struct EndCase {
    const char* name;
    // First whether a signal ended the saver, then the signal's number or, without a signal, the
    // exit value.
    SaverExit exit;
    SaverRun run;
    SaverEnd end;
};

class SaverEndJudged : public ::testing::TestWithParam<EndCase> {};

// Being told unlocked ends the lock whatever the exit value, as the row with 5 shows. Without it,
// a saver that covers for a failed one is started again, and so is one killed by a signal, even
// before its window came up. A first saver that exits by itself must have had both its window and
// the input to be started again; otherwise the lock ends.
TEST_P(SaverEndJudged, OnlyTheSaversUnlockedEndsALock)
{
    EXPECT_EQ(judge_saver_end(GetParam().exit, GetParam().run), GetParam().end);
}

// The runs: {told unlocked, window came up, input held, covering for a failure}.
INSTANTIATE_TEST_SUITE_P(Ends, SaverEndJudged,
                         ::testing::Values(EndCase{"UnlockedAfterThePassword",
                                                   {false, 0},
                                                   {true, true, true, false},
                                                   SaverEnd::EndsTheLock},
                                           EndCase{"UnlockedPassesItsExitValue",
                                                   {false, 5},
                                                   {true, true, true, false},
                                                   SaverEnd::EndsTheLock},
                                           EndCase{"UnlockedByARestartedSaver",
                                                   {false, 0},
                                                   {true, true, true, true},
                                                   SaverEnd::EndsTheLock},
                                           EndCase{"EndedWithoutUnlockedWindowUp",
                                                   {false, 0},
                                                   {false, true, true, false},
                                                   SaverEnd::StartAgain},
                                           EndCase{"WindowLostExitValue",
                                                   {false, 3},
                                                   {false, true, true, false},
                                                   SaverEnd::StartAgain},
                                           EndCase{"KilledWithItsWindowUp",
                                                   {true, SIGKILL},
                                                   {false, true, true, false},
                                                   SaverEnd::StartAgain},
                                           EndCase{"TerminatedAloneWindowUp",
                                                   {true, SIGTERM},
                                                   {false, true, true, false},
                                                   SaverEnd::StartAgain},
                                           EndCase{"CrashedBeforeItsWindow",
                                                   {true, SIGSEGV},
                                                   {false, false, true, false},
                                                   SaverEnd::StartAgain},
                                           EndCase{"FirstSaverFailingToStart",
                                                   {false, 2},
                                                   {false, false, true, false},
                                                   SaverEnd::EndsTheLock},
                                           EndCase{"KeyboardHeldElsewhereFromTheStart",
                                                   {false, 3},
                                                   {false, true, false, false},
                                                   SaverEnd::EndsTheLock},
                                           EndCase{"RestartedSaverEndingUnseen",
                                                   {false, 0},
                                                   {false, false, true, true},
                                                   SaverEnd::StartAgain},
                                           EndCase{"RestartedSaverEndingWithoutUnlocked",
                                                   {false, 0},
                                                   {false, true, false, true},
                                                   SaverEnd::StartAgain}),
                         test_support::case_name);

TEST(SaverExitValue, IsTheSaversOwnOrTheShellsForASignal)
{
    EXPECT_EQ(exit_value_of({false, 0}), 0);
    EXPECT_EQ(exit_value_of({false, 2}), 2);
    // A signal's number is moved above 128 as shells do, so SIGTERM, 15 on Linux, gives 143 and
    // can't be taken for a small exit value of the saver's own.
    EXPECT_EQ(exit_value_of({true, SIGTERM}), 128 + SIGTERM);
}

TEST(RestartBackoff, DoublesWhileSaversFailQuicklyUpToACeiling)
{
    RestartBackoff backoff;
    std::vector<long long> delays;
    for (int failure = 0; failure < 10; ++failure) {
        // The argument is how long the failed saver ran, and the result is the wait before the
        // next start. The call also moves the backoff on, so each failure must be reported exactly
        // once.
        delays.push_back(backoff.after_failure(milliseconds{100}).count());
    }
    // The first failure is restarted at once, the second waits 500 ms and each later wait doubles.
    // After 16000 the double would be 32000, which the ceiling cuts to 30000.
    EXPECT_EQ(delays,
              (std::vector<long long>{0, 500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    // The count takes in the first failure, which had no wait, and goes on rising after the delay
    // has reached its ceiling.
    EXPECT_EQ(backoff.quick_failures(), 10);
}

TEST(RestartBackoff, StartsAfreshAfterASaverThatRanSteadily)
{
    // Two failures use up the waits of 0 and 500 ms, so the third gets 1000 and shows that there
    // is something to reset.
    RestartBackoff backoff;
    backoff.after_failure(milliseconds{0});
    backoff.after_failure(milliseconds{0});
    EXPECT_EQ(backoff.after_failure(milliseconds{0}), milliseconds{1000});
    // A run of exactly STEADY_RUN already counts as steady. Its end takes the place of a first
    // failure, with no wait.
    EXPECT_EQ(backoff.after_failure(RestartBackoff::STEADY_RUN), milliseconds{0});
    // One millisecond less is a quick failure again. It waits 500 ms, the second step of the
    // series, and not 2000, which would follow if the steady run had left the earlier failures
    // standing.
    EXPECT_EQ(backoff.after_failure(RestartBackoff::STEADY_RUN - milliseconds{1}),
              milliseconds{500});
}

}  // namespace
}  // namespace lock_keeper
