// Whether the program runs on the real screen: the backend named by $VORNELIX_BACKEND, else the
// X display of $DISPLAY.
#include "screen_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/case_name.h"

namespace {

// Passes a backend text and a display text straight to startup::chooses_real_screen and compares
// the answer with the row's; a null pointer plays an unset variable, an empty string one set to
// nothing.
struct ScreenCase {
    const char* name;
    const char* backend;
    const char* display;
    bool real_screen;
};

class ScreenChoiceOf : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenChoiceOf, FollowsTheBackendNamedElseTheDisplay)
{
    EXPECT_EQ(startup::chooses_real_screen(GetParam().backend, GetParam().display),
              GetParam().real_screen);
}

// A named backend outranks the display: "sdl" is true with no display, "headless" and the unknown
// "vga" are false despite ":0". Two empty texts give the same false as two null pointers.
INSTANTIATE_TEST_SUITE_P(Environments, ScreenChoiceOf,
                         ::testing::Values(ScreenCase{"ADisplay", nullptr, ":0", true},
                                           ScreenCase{"SdlNamedWithoutADisplay", "sdl", nullptr,
                                                      true},
                                           ScreenCase{"HeadlessNamed", "headless", ":0", false},
                                           ScreenCase{"AnUnknownBackend", "vga", ":0", false},
                                           ScreenCase{"NoDisplay", nullptr, nullptr, false},
                                           ScreenCase{"AnEmptyDisplay", "", "", false}),
                         test_support::case_name);

}  // namespace
