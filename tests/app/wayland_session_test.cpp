// Whether the environment says that the session is a Wayland one: $WAYLAND_DISPLAY set, or
// $XDG_SESSION_TYPE "wayland" in any case.
#include "wayland_session.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/case_name.h"

namespace {

// Hands two environment values to startup::environment_says_wayland as plain arguments, null for
// an unset variable, and compares the answer. Either value alone can make it true.
struct SessionCase {
    const char* name;
    const char* wayland_display;
    const char* session_type;
    bool wayland;
};

class WaylandSessionOf : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WaylandSessionOf, FollowsTheWaylandDisplayOrTheSessionType)
{
    EXPECT_EQ(
        startup::environment_says_wayland(GetParam().wayland_display, GetParam().session_type),
        GetParam().wayland);
}

// The display wins over a contradicting type: "wayland-1" beside "x11" is true. An empty display
// counts as unset, so "" beside "x11" is false, and "Wayland" matches like "wayland". With both
// null the answer is a plain false.
INSTANTIATE_TEST_SUITE_P(
    Environments, WaylandSessionOf,
    ::testing::Values(SessionCase{"AWaylandDisplay", "wayland-0", nullptr, true},
                      SessionCase{"AWaylandSessionType", nullptr, "wayland", true},
                      SessionCase{"ADisplayBesideAnX11SessionType", "wayland-1", "x11", true},
                      SessionCase{"AnX11Session", nullptr, "x11", false},
                      SessionCase{"ATtySession", nullptr, "tty", false},
                      SessionCase{"NothingSet", nullptr, nullptr, false},
                      SessionCase{"AnEmptyWaylandDisplay", "", "x11", false},
                      SessionCase{"ASessionTypeInCapitals", nullptr, "Wayland", true}),
    test_support::case_name);

}  // namespace
