// The headless backend's input scripts: each action's events at their times, and the lines it
// refuses with the line's number.
#include "headless/input_script.h"

#include <gtest/gtest.h>

#include "headless/headless_backend.h"

namespace {

using backend::EventType;

// Loads small text scripts into a HeadlessBackend and checks the events that wait_event returns,
// together with the backend's clock. The clock follows the script's times in milliseconds, so
// waits of hours can be tested. drain collects events until the Terminate that ends a run, or
// until a wait of 1000 ms brings nothing, so a script with longer gaps would be cut short. The
// later tests call wait_event directly, because there the deadline and the time reached matter.
std::vector<backend::Event> drain(headless::HeadlessBackend& backend)
{
    std::vector<backend::Event> events;
    backend::Event event;
    while (backend.wait_event(event, 1000) && event.type != EventType::Terminate)
        events.push_back(event);
    return events;
}

TEST(InputScript, ActionsBecomeEventsAtTheirTimes)
{
    headless::HeadlessBackend backend({100, 80});
    backend::SurfaceSpec request;
    // The surface covers the whole 100 by 80 screen, so both script positions, 5 6 and 7 8, lie on
    // it.
    request.rect = {0, 0, 100, 80};
    backend.show_surface(backend.create_surface(request), true);
    std::string error;
    ASSERT_TRUE(headless::load_script(backend,
                                      "# a comment\n"
                                      "10 move 5 6\n"
                                      "20 click 7 8 right\n"
                                      "30 key 0x1B 27 alt\n"
                                      "40 type A\n"
                                      "50 focuslost\n",
                                      error))
        << error;
    std::vector<backend::Event> events = drain(backend);
    // The move gives 1 event, the click 3 (move, down, up), the key 2, the capital letter 4 (Shift
    // down, A down, A up, Shift up) and the lost focus 1: 11 in all.
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0].type, EventType::MouseMove);
    EXPECT_EQ(events[1].type, EventType::MouseMove);
    EXPECT_EQ(events[2].type, EventType::ButtonDown);
    EXPECT_EQ(events[2].button, backend::MouseButton::Right);
    EXPECT_EQ(events[2].x, 7);
    EXPECT_EQ(events[3].type, EventType::ButtonUp);
    // The key line holds the virtual key, the character and the modifier in that order, with
    // numbers in hexadecimal or decimal.
    EXPECT_EQ(events[4].virtual_key, 0x1B);
    EXPECT_EQ(events[4].character, 27);
    EXPECT_EQ(events[4].modifiers, backend::MOD_ALT);
    EXPECT_EQ(events[5].type, EventType::KeyUp);
    EXPECT_EQ(events[6].virtual_key, 0x10) << "Shift is pressed for a capital";
    EXPECT_EQ(events[7].virtual_key, 'A');
    EXPECT_EQ(events[7].character, 'A');
    EXPECT_EQ(events[9].virtual_key, 0x10) << "and released after it";
    EXPECT_EQ(events[10].type, EventType::FocusLost);
    EXPECT_GE(backend.now_ms(), 50u);
}

TEST(InputScript, BadLinesAreNamed)
{
    // Among these are a missing time, an unknown action, a missing coordinate, a key one past
    // 0xFF, a misspelt modifier, a negative time, and limits that are not exactly one positive
    // number.
    const char* bad[] = {"move 1 2",        "10 jump",   "10 click 1",  "10 key 0x100",
                         "10 key 27 shfit", "10 type é", "-5 move 1 2", "limit 0",
                         "limit",           "limit 5 6", "limit -1"};
    for (const char* line : bad) {
        headless::HeadlessBackend backend({10, 10});
        std::string error;
        EXPECT_FALSE(headless::load_script(backend, std::string("\n") + line, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(InputScript, ALimitLineMovesTheEndOfTheRunPastTheHour)
{
    headless::HeadlessBackend backend({10, 10});
    std::string error;
    // The key at 5000000 ms lies after the usual end at 3600000 ms but before the new one at
    // 7200000 ms.
    ASSERT_TRUE(headless::load_script(backend, "limit 7200000\n5000000 key 0x20\n", error))
        << error;
    backend::Event event;
    ASSERT_TRUE(backend.wait_event(event, 10000000));
    EXPECT_EQ(event.type, EventType::KeyDown) << "a step after the first hour still comes";
    EXPECT_EQ(backend.now_ms(), 5000000u);
    // Waits that time out return false; the run's end is a Terminate.
    while (!backend.wait_event(event, 1000000) || event.type != EventType::Terminate) {
    }
    EXPECT_EQ(backend.now_ms(), 7200000u) << "and the run ends at the new limit";
}

TEST(InputScript, WithoutALimitLineARunEndsAfterOneHour)
{
    headless::HeadlessBackend backend({10, 10});
    std::string error;
    ASSERT_TRUE(headless::load_script(backend, "5000000 key 0x20\n", error)) << error;
    backend::Event event;
    // The end at 3600000 ms comes before both the key at 5000000 ms and the wait's own deadline,
    // and it is delivered as an event, so the wait returns true.
    ASSERT_TRUE(backend.wait_event(event, 10000000));
    EXPECT_EQ(event.type, EventType::Terminate);
    EXPECT_EQ(backend.now_ms(), 3600000u);
}

TEST(InputScript, TheEndOfTheScriptEndsAWaitWithoutLimit)
{
    headless::HeadlessBackend backend({10, 10});
    backend::Event event;
    // A timeout of -1 sets no deadline. Even an empty script has an end, and without it this call
    // would never return.
    ASSERT_TRUE(backend.wait_event(event, -1));
    EXPECT_EQ(event.type, EventType::Terminate);
    // After the end, a timeout and a further Terminate are both accepted; any other event is an
    // error.
    EXPECT_FALSE(backend.wait_event(event, 5) && event.type != EventType::Terminate);
}

TEST(InputScript, AStepAfterTheWaitsDeadlineWaitsForTheNextCall)
{
    // A screenshot runs silently inside a wait; the key after the caller's deadline must not
    // come before the timer the caller waits for, even though the screenshot moved the clock.
    headless::HeadlessBackend backend({10, 10});
    const std::string shot = ::testing::TempDir() + "/early.png";
    std::string error;
    ASSERT_TRUE(headless::load_script(backend, "50 screenshot " + shot + "\n150 key 0x20\n", error))
        << error;
    backend::Event event;
    // The deadline is 0 + 100 = 100 ms. The screenshot at 50 runs inside the wait, and the key at
    // 150 is too late for it, so the clock must stop at 100.
    EXPECT_FALSE(backend.wait_event(event, 100));
    EXPECT_EQ(backend.now_ms(), 100u);
    // This wait reaches from 100 to 200 ms, so the key at 150 now falls within it.
    ASSERT_TRUE(backend.wait_event(event, 100));
    EXPECT_EQ(event.type, EventType::KeyDown);
    EXPECT_EQ(backend.now_ms(), 150u);
}

}  // namespace
