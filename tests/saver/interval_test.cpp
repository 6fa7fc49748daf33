// The due test of the cycle delay on the tick count, wrap of the counter included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kernel/clock.h"
#include "slideshow/show_timing.h"
#include "test_support/case_name.h"
#include "test_support/headless_platform.h"

namespace {

constexpr DWORD SECOND = 1000;
constexpr DWORD WRAP = 0xFFFFFFFFUL;

struct IntervalCase {
    const char* name;
    DWORD stamp;
    LONG interval;
    DWORD now;
    bool due;
};

void PrintTo(const IntervalCase& c, std::ostream* out)
{
    *out << c.name;
}

class IntervalElapsedTable : public ::testing::TestWithParam<IntervalCase> {
protected:
    // The virtual clock stands still unless the platform waits.
    test_support::HeadlessPlatform m_platform;
};

TEST_P(IntervalElapsedTable, IsDueOutsideTheWindowAroundTheStamp)
{
    const IntervalCase& c = GetParam();
    kernel::clock::set_tick_count(c.now);
    DWORD stamp = c.stamp;
    EXPECT_EQ(IntervalElapsed(&stamp, c.interval) != FALSE, c.due);
    // A due stamp is cleared; one that is not due stays as it was.
    EXPECT_EQ(stamp, c.due ? 0 : c.stamp);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, IntervalElapsedTable,
    ::testing::Values(
        IntervalCase{"NoStampIsDue", 0, 10 * SECOND, 123, true},
        IntervalCase{"JustStamped", 100, 10 * SECOND, 100, false},
        // Stamp 5 s, delay 10 s: lower is 0, upper 15 s.
        IntervalCase{"LowerClampedToZero", 5 * SECOND, 10 * SECOND, 1, false},
        IntervalCase{"AtZeroBelowTheWindow", 5 * SECOND, 10 * SECOND, 0, true},
        IntervalCase{"JustBeforeUpper", 5 * SECOND, 10 * SECOND, 15 * SECOND - 1, false},
        IntervalCase{"AtUpper", 5 * SECOND, 10 * SECOND, 15 * SECOND, true},
        // Stamp 20 s, delay 10 s: due at 10 s or less and from 30 s on.
        IntervalCase{"AtLower", 20 * SECOND, 10 * SECOND, 10 * SECOND, true},
        IntervalCase{"JustAboveLower", 20 * SECOND, 10 * SECOND, 10 * SECOND + 1, false},
        IntervalCase{"AfterTheDelay", 20 * SECOND, 10 * SECOND, 30 * SECOND, true},
        // Stamped 3 s before the counter wraps: upper wraps to 7 s, so the next tick is due.
        IntervalCase{"UpperWraps", WRAP - 3 * SECOND + 1, 10 * SECOND, WRAP - 3 * SECOND + 101,
                     true},
        // The counter wrapped past 2^32 after a stamp well inside the range.
        IntervalCase{"CounterWrapped", WRAP - 60 * SECOND, 10 * SECOND, 50, true},
        IntervalCase{"LongestDelayNotYet", 200 * SECOND, 120 * SECOND, 319 * SECOND, false},
        IntervalCase{"LongestDelayDue", 200 * SECOND, 120 * SECOND, 320 * SECOND, true}),
    test_support::case_name);

}  // namespace
