// GetTickCount follows the backend's clock from the platform's start, and wraps at 2^32.
#include "kernel/clock.h"

#include <gtest/gtest.h>

#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

class Clock : public kernel_test::KernelTest {};

TEST_F(Clock, CountsFromThePlatformsStart)
{
    EXPECT_EQ(GetTickCount(), 0u);
    m_backend.now += 1234;
    EXPECT_EQ(GetTickCount(), 1234u);
    EXPECT_EQ(GetCurrentTime(), 1234u);
}

TEST_F(Clock, StartsAnywhereAndWraps)
{
    kernel::clock::set_tick_count(0xFFFFFF00u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    m_backend.now += 0x100;
    EXPECT_EQ(GetTickCount(), 0u);
    m_backend.now += 50;
    EXPECT_EQ(GetTickCount(), 50u);
    // An interval measured across the wrap still comes out right in unsigned arithmetic.
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x100u + 50u);
}

TEST(ClockWithoutBackend, CountsFromWhereItWasSetOnTheSystemClock)
{
    // Without a backend the tick count runs on the system's monotonic clock, which counts from
    // the machine's boot: the count must still start where it was set, not at the uptime.
    kernel::clock::set_tick_count(5000);
    const DWORD first = GetTickCount();
    EXPECT_GE(first, 5000u);
    EXPECT_LT(first, 5000u + 60000u) << "the count did not start where it was set";
    EXPECT_GE(GetTickCount(), first);
}

}  // namespace
