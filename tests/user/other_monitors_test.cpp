// What the monitors beside the primary one show, as Monitors= in [Vornelix] of win.ini tells the
// backend at the platform's start: the same screen unless it says black, a bad value told.
#include <gtest/gtest.h>

#include <string>

#include "test_support/case_name.h"
#include "test_support/headless_platform.h"

namespace {

struct MonitorsCase {
    const char* name;
    const char* win_ini;  // the [Vornelix] section, empty for none
    backend::OtherMonitors shown;
    int warnings;  // lines on standard error
};

class OtherMonitorsChoice : public ::testing::TestWithParam<MonitorsCase> {};

TEST_P(OtherMonitorsChoice, ReachesTheBackend)
{
    const MonitorsCase& choice = GetParam();
    test_support::PlatformSetup setup;
    if (choice.win_ini[0] != '\0') setup.win_ini = std::string("[Vornelix]\n") + choice.win_ini;
    ::testing::internal::CaptureStderr();
    test_support::HeadlessPlatform platform(setup);
    const std::string told = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(platform.backend().other_monitors(), choice.shown);
    int lines = 0;
    for (char c : told) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, choice.warnings) << told;
}

using backend::OtherMonitors;

INSTANTIATE_TEST_SUITE_P(
    WinIni, OtherMonitorsChoice,
    ::testing::Values(MonitorsCase{"NothingShowsTheScreen", "", OtherMonitors::SameScreen, 0},
                      MonitorsCase{"Black", "Monitors=black", OtherMonitors::Black, 0},
                      MonitorsCase{"BlackInCapitals", "Monitors=BLACK", OtherMonitors::Black, 0},
                      MonitorsCase{"Same", "Monitors=same", OtherMonitors::SameScreen, 0},
                      MonitorsCase{"AnEmptyValue", "Monitors=", OtherMonitors::SameScreen, 0},
                      MonitorsCase{"AnotherWordIsToldAndTheScreenShown", "Monitors=off",
                                   OtherMonitors::SameScreen, 1}),
    test_support::case_name);

}  // namespace
