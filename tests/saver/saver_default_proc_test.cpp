// How user input on the saver window becomes a close request, and what the window refuses.
#include "host/saver_default_proc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/saver_globals.h"
#include "saver_fixture.h"
#include "test_support/case_name.h"

namespace {

// Sends input to a window that runs SaverDefaultProc and looks for the WM_CLOSE that results.
// TakeClose removes that message from the queue, so each call answers only for what came since the
// last. The state lies in globals: the first movement fills MouseReference, later ones are
// measured against it, and a request sets ClosePending, which holds back further requests.
// ProtectedSaver stores a password, so there a request first opens a modal dialog, and its answers
// must be scripted before the input is sent.
class SaverDefaults : public SaverFixture {
protected:
    void SetUp() override { m_window = MakeSaverWindow(); }

    void MoveTo(int16_t x, int16_t y)
    {
        // The real cursor moves along with the message, so both give the same position whichever
        // one the procedure reads.
        SetCursorPos(x, y);
        SendMessage(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }

    HWND m_window = 0;
};

TEST_F(SaverDefaults, TheFirstMovementOnlyTakesTheReference)
{
    MoveTo(100, 200);
    EXPECT_TRUE(MouseReferenceTaken);
    EXPECT_EQ(MouseReference.x, 100);
    EXPECT_EQ(MouseReference.y, 200);
    EXPECT_FALSE(TakeClose(m_window));
}

struct MovementCase {
    const char* name;
    std::vector<POINT> moves;  // offsets from the reference, in order
    bool closes;
};

void PrintTo(const MovementCase& c, std::ostream* out)
{
    *out << c.name;
}

class MovementTest : public SaverDefaults, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(MovementTest, ClosesAtASumOfOffsetsOfFour)
{
    // This first movement only sets the reference. It lies far enough from the screen's edges for
    // offsets in either direction.
    MoveTo(300, 300);
    for (const POINT& offset : GetParam().moves) {
        MoveTo(static_cast<int16_t>(300 + offset.x), static_cast<int16_t>(300 + offset.y));
    }
    EXPECT_EQ(TakeClose(m_window), GetParam().closes);
    // Taking the WM_CLOSE out of the queue does not clear the flag, so it can still be checked
    // here.
    EXPECT_EQ(ClosePending != FALSE, GetParam().closes);
}

// The distance is the sum of both offsets without their signs: {2, 2} gives 4 and closes, {-1, -2}
// gives 3 and does not. BackAndForth travels 9 pixels in all but is never more than 3 from the
// reference.
INSTANTIATE_TEST_SUITE_P(
    Offsets, MovementTest,
    ::testing::Values(MovementCase{"ThreeRight", {{3, 0}}, false},
                      MovementCase{"FourRight", {{4, 0}}, true},
                      MovementCase{"TwoRightTwoDown", {{2, 2}}, true},
                      MovementCase{"OneLeftTwoUp", {{-1, -2}}, false},
                      MovementCase{"FourUp", {{0, -4}}, true},
                      // Small movements add up against the same reference.
                      MovementCase{"StepsOfOneToThree", {{1, 0}, {2, 0}, {3, 0}}, false},
                      MovementCase{"StepsToFour", {{1, 0}, {2, 1}, {2, 2}}, true},
                      MovementCase{"BackAndForth", {{3, 0}, {0, 0}, {-3, 0}}, false}),
    test_support::case_name);

struct InputCase {
    const char* name;
    UINT message;
    bool closes;
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class InputTest : public SaverDefaults, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTest, StartsACloseRequestOnPressesOnly)
{
    SendMessage(m_window, GetParam().message, VK_SPACE, 0);
    EXPECT_EQ(TakeClose(m_window), GetParam().closes);
}

// A real double click begins with an ordinary press, which has already made the request by the
// time the double click message arrives.
INSTANTIATE_TEST_SUITE_P(Messages, InputTest,
                         ::testing::Values(InputCase{"KeyDown", WM_KEYDOWN, true},
                                           InputCase{"SysKeyDown", WM_SYSKEYDOWN, true},
                                           InputCase{"KeyUp", WM_KEYUP, false},
                                           InputCase{"SysKeyUp", WM_SYSKEYUP, false},
                                           InputCase{"Char", WM_CHAR, false},
                                           InputCase{"LeftDown", WM_LBUTTONDOWN, true},
                                           InputCase{"RightDown", WM_RBUTTONDOWN, true},
                                           InputCase{"MiddleDown", WM_MBUTTONDOWN, true},
                                           InputCase{"LeftUp", WM_LBUTTONUP, false},
                                           InputCase{"LeftDoubleClick", WM_LBUTTONDBLCLK, false},
                                           InputCase{"RightDoubleClick", WM_RBUTTONDBLCLK, false}),
                         test_support::case_name);

TEST_F(SaverDefaults, ASecondRequestWhileOneIsPendingStartsNothing)
{
    SendMessage(m_window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(TakeClose(m_window));
    // The WM_CLOSE has been taken, but ClosePending is still set, and that alone holds these two
    // presses back.
    EXPECT_EQ(SendMessage(m_window, WM_KEYDOWN, VK_SPACE, 0), 0);
    EXPECT_EQ(SendMessage(m_window, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_FALSE(TakeClose(m_window));
}

// A click moves the cursor one pixel right and up, or left where it cannot go right.
struct NudgeCase {
    const char* name;
    UINT message;
    WPARAM buttons;
    POINT at;
    POINT nudged;
};

void PrintTo(const NudgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NudgeTest : public SaverDefaults, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(NudgeTest, AClickNudgesTheCursor)
{
    const NudgeCase& c = GetParam();
    SetCursorPos(c.at.x, c.at.y);
    SendMessage(m_window, c.message, c.buttons, MAKELPARAM(c.at.x, c.at.y));
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, c.nudged.x);
    EXPECT_EQ(at.y, c.nudged.y);
}

// Column 639 is the last one, so a step to the right would leave the cursor where it is; it goes
// to 638 instead. The row goes up by one in both cases.
INSTANTIATE_TEST_SUITE_P(
    Clicks, NudgeTest,
    ::testing::Values(
        NudgeCase{"RightAndUp", WM_LBUTTONDOWN, MK_LBUTTON, {200, 100}, {201, 99}},
        NudgeCase{
            "LeftWhereItCannotMoveRight", WM_MBUTTONDOWN, MK_MBUTTON, {639, 479}, {638, 478}}),
    test_support::case_name);

TEST_F(SaverDefaults, ADeactivationTakesTheReferenceAndThenTestsTheMovement)
{
    SetCursorPos(50, 50);
    SendMessage(m_window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(MouseReferenceTaken);
    EXPECT_FALSE(TakeClose(m_window));
    // A movement that no WM_MOUSEMOVE reported: the next deactivation finds it.
    SetCursorPos(52, 51);
    // The cursor is now 2 + 1 = 3 away from the reference at (50, 50), one short of a request.
    SendMessage(m_window, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(TakeClose(m_window));
    SetCursorPos(52, 52);
    // At (52, 52) the distance is 4, but an activation does not test the movement; the
    // deactivation after it does.
    SendMessage(m_window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(TakeClose(m_window));
    SendMessage(m_window, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(TakeClose(m_window));
}

TEST_F(SaverDefaults, RefusesTheSystemCommandsThatWouldCloseIt)
{
    EXPECT_EQ(SendMessage(m_window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SendMessage(m_window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    // Handles whatever is still queued, so that a close that was posted rather than sent would
    // have taken effect before the window is checked.
    m_platform.run_until_idle();
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_FALSE(TakeClose(m_window));
}

TEST_F(SaverDefaults, RefusesTheNonClientDeactivationUnlessClosing)
{
    // A zero result to WM_NCACTIVATE with FALSE refuses the deactivation; any other result lets it
    // go ahead.
    EXPECT_EQ(SendMessage(m_window, WM_NCACTIVATE, FALSE, 0), 0);
    EXPECT_NE(SendMessage(m_window, WM_NCACTIVATE, TRUE, 0), 0);
    // Set by hand, so that the refusal is tested without going through a close request.
    ClosePending = TRUE;
    EXPECT_NE(SendMessage(m_window, WM_NCACTIVATE, FALSE, 0), 0);
}

TEST_F(SaverDefaults, HidesTheCursor)
{
    SendMessage(m_window, WM_SETCURSOR, m_window, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), 0);
}

TEST_F(SaverDefaults, DestroyingTheWindowEndsTheLoopWithZero)
{
    DestroyWindow(m_window);
    MSG msg;
    // Zeroed so that a missing WM_QUIT fails the check on the message; the wParam check alone
    // would pass.
    MSG quit{};
    // PeekMessage hands over WM_QUIT like any other message, so the loop goes on until the queue
    // is empty.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = msg;
        }
    }
    EXPECT_EQ(quit.message, WM_QUIT);
    EXPECT_EQ(quit.wParam, 0);
}

// With the password asked for: a refused request leaves the saver running.

class ProtectedSaver : public SaverDefaults {
protected:
    void SetUp() override
    {
        // Written before the window is made, so the password is in place before any request can
        // come.
        WriteControlIni({{"PWProtected", "1"}}, "secret");
        SaverDefaults::SetUp();
    }

    // The dialog that the next request opens gets a wrong entry, then the box its OK.
    void AnswerWrongly() { m_platform.script("100 type wrong\n200 key 0x0D\n400 key 0x0D\n"); }
};

TEST_F(ProtectedSaver, AWrongPasswordAfterAKeyKeepsTheReference)
{
    MoveTo(300, 300);
    AnswerWrongly();
    // Returns only when the dialog and the box after it have closed, so the outcome can be checked
    // at once.
    SendMessage(m_window, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(TakeClose(m_window));
    // A refused request clears the flag again. Left set, it would hold back the request that the
    // movement below makes.
    EXPECT_FALSE(ClosePending);
    EXPECT_EQ(GetFocus(), m_window);
    EXPECT_TRUE(MouseReferenceTaken);
    // A movement of 4 from the old reference asks again at once.
    m_platform.script("100 type secret\n200 key 0x0D\n");
    MoveTo(304, 300);
    EXPECT_TRUE(TakeClose(m_window));
}

TEST_F(ProtectedSaver, AWrongPasswordAfterAMovementDropsTheReference)
{
    MoveTo(300, 300);
    AnswerWrongly();
    MoveTo(310, 300);
    EXPECT_FALSE(TakeClose(m_window));
    // Here the cursor already rests 10 pixels from the old reference. If that were kept, the next
    // small movement would bring the dialog straight back.
    EXPECT_FALSE(MouseReferenceTaken);
    // The next movement only takes a new reference.
    MoveTo(400, 400);
    EXPECT_FALSE(TakeClose(m_window));
    EXPECT_EQ(MouseReference.x, 400);
}

TEST_F(ProtectedSaver, InputWhileTheDialogIsUpStartsNothing)
{
    LRESULT keyResult = -1;
    LRESULT clickResult = -1;
    // Planned before the key is sent, because that call does not return while the dialog is up. At
    // 300 ms the dialog is still waiting for the password typed at 500.
    At(300, [&] {
        keyResult = SendMessage(m_window, WM_KEYDOWN, 'B', 0);
        clickResult = SendMessage(m_window, WM_LBUTTONDOWN, 0, 0);
    });
    m_platform.script("500 type secret\n600 key 0x0D\n");
    SendMessage(m_window, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(keyResult, 0);
    EXPECT_EQ(clickResult, 0);
    EXPECT_TRUE(TakeClose(m_window));
    // The first call took the only WM_CLOSE; a second one would mean that the input during the
    // dialog had started its own request.
    EXPECT_FALSE(TakeClose(m_window));
}

}  // namespace
