// SystemParametersInfo with SPI_SCREENSAVERRUNNING: the backend hears whether a locked screen
// may stand without the input, and the caller gets the earlier state back.
#include <gtest/gtest.h>

#include "test_support/headless_platform.h"
#include "win16/user.h"

namespace {

TEST(ScreenSaverRunning, TellsTheBackendAndGivesTheEarlierStateBack)
{
    test_support::HeadlessPlatform platform;
    EXPECT_FALSE(platform.backend().input_must_be_held());

    BOOL earlier = TRUE;
    EXPECT_TRUE(SystemParametersInfo(SPI_SCREENSAVERRUNNING, TRUE, &earlier, 0));
    EXPECT_FALSE(earlier);
    EXPECT_TRUE(platform.backend().input_must_be_held());

    EXPECT_TRUE(SystemParametersInfo(SPI_SCREENSAVERRUNNING, FALSE, &earlier, 0));
    EXPECT_TRUE(earlier);
    EXPECT_FALSE(platform.backend().input_must_be_held());
    EXPECT_TRUE(SystemParametersInfo(SPI_SCREENSAVERRUNNING, FALSE, nullptr, 0));
}

}  // namespace
