// The password gate with its Enter Password and Invalid Password dialogs, run as the saver
// runs them: owned by the saver window, answered by typed keys.
#include "password/password_gate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "host/saver_default_proc.h"
#include "host/saver_globals.h"
#include "password/password_dialogs.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "test_support/case_name.h"

namespace {

// Runs AskPassword against a control.ini written by each test and checks whether the saver may
// close. The call returns only once its dialogs are answered, so keys and callbacks are scheduled
// on the platform's clock beforehand, and what a callback sees is kept in locals for checks
// afterwards. The last two tables skip the gate and call the dialog procedures directly, one
// message at a time. Both ways depend on global flags, which tell the procedures whether to hold
// on to the activation or give it up.
class PasswordGate : public SaverFixture {
protected:
    // As a close request does before it asks: the saver window then lets the dialog take the
    // activation.
    void SetUp() override
    {
        m_window = MakeSaverWindow();
        ClosePending = TRUE;
    }

    // The dialog up at that moment, by its caption; the Enter Password dialog has edit 107.
    HWND Dialog() const { return m_platform.find_window(nullptr, "Brevanto Calendar"); }
    // Both dialogs are found by the same caption, so the edit field is what tells them apart. A
    // zero handle means that no dialog is up.
    bool IsEnterPassword(HWND dialog) const
    {
        return dialog != 0 && m_platform.find_control(dialog, PASSWORD_EDIT) != 0;
    }

    HWND m_window = 0;
};

TEST_F(PasswordGate, WithoutProtectionAllowsAtOnce)
{
    WriteControlIni({{"PWProtected", "0"}}, "secret");
    bool asked = false;
    // Reached only if the gate waits. Should a dialog appear by mistake, Escape closes it, so the
    // test fails instead of hanging.
    At(500, [&] {
        asked = true;
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_TRUE(AskPassword(m_window));
    EXPECT_FALSE(asked);
}

TEST_F(PasswordGate, ReadsTheProtectionFromTheFileEachTime)
{
    // The settings in memory say otherwise; only the file counts.
    WriteControlIni({}, "secret");
    // A file with no PWProtected entry counts as unprotected, so no key is needed here.
    EXPECT_TRUE(AskPassword(m_window));
    // The value 7 turns the protection on just as 1 does.
    WriteControlIni({{"PWProtected", "7"}}, "secret");
    m_platform.script("100 key 0x1B\n");
    EXPECT_FALSE(AskPassword(m_window));
}

struct EntryCase {
    const char* name;
    const char* stored;
    const char* typed;
    bool allowed;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasswordEntry : public PasswordGate, public ::testing::WithParamInterface<EntryCase> {};

// The schedule follows one entry through the gate: at 100 the first dialog is looked at, at 200
// the text is typed, at 300 Enter submits it, and at 500 a refusal box is noted and dismissed.
TEST_P(PasswordEntry, AllowsOnlyTheStoredPassword)
{
    WriteControlIni({{"PWProtected", "1"}}, GetParam().stored);
    bool sawEnter = false;
    bool sawInvalid = false;
    At(100, [&] { sawEnter = IsEnterPassword(Dialog()); });
    m_platform.script(std::string("200 type ") + GetParam().typed + "\n300 key 0x0D\n");
    At(500, [&] {
        const HWND box = Dialog();
        // A dialog that is up but has no edit field is the Invalid Password box. After a right
        // entry none is left, so this stays false.
        sawInvalid = box != 0 && !IsEnterPassword(box);
        // The gate does not return while the box waits for an answer, so the refused rows need
        // this second Enter.
        m_platform.key(VK_RETURN);
    });
    EXPECT_EQ(AskPassword(m_window) != FALSE, GetParam().allowed);
    EXPECT_TRUE(sawEnter);
    EXPECT_EQ(sawInvalid, !GetParam().allowed);
    EXPECT_EQ(Dialog(), 0);
}

// "secrets" begins with the whole stored password, so comparing only the stored length would
// wrongly let it in. An empty stored password is matched by an empty entry and not by "x".
INSTANTIATE_TEST_SUITE_P(Entries, PasswordEntry,
                         ::testing::Values(EntryCase{"Right", "secret", "secret", true},
                                           EntryCase{"RightInAnotherCase", "secret", "SeCrEt",
                                                     true},
                                           EntryCase{"Wrong", "secret", "secrets", false},
                                           EntryCase{"EmptyAgainstAPassword", "secret", "", false},
                                           EntryCase{"EmptyAgainstNone", "", "", true},
                                           EntryCase{"AnyAgainstNone", "", "x", false}),
                         test_support::case_name);

TEST_F(PasswordGate, CancelKeepsTheSaverRunning)
{
    WriteControlIni({{"PWProtected", "1"}}, "secret");
    // Escape comes with the entry half typed, and a single key is enough to end the gate.
    m_platform.script("100 type secr\n200 key 0x1B\n");
    EXPECT_FALSE(AskPassword(m_window));
    EXPECT_EQ(Dialog(), 0);
}

TEST_F(PasswordGate, TheDialogIsCentredLimitedAndCannotBeClosed)
{
    WriteControlIni({{"PWProtected", "1"}}, "secret");
    RECT frame{};
    UINT closeState = 0;
    int16_t typedLength = 0;
    bool stillUp = false;
    At(100, [&] {
        const HWND dialog = Dialog();
        // The frame and the menu state are read while the dialog is up, because it is gone once
        // AskPassword returns.
        GetWindowRect(dialog, &frame);
        closeState = GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
        // SendMessage returns after the dialog has dealt with each command, so a dialog still up
        // at 400 has withstood all five.
        for (WPARAM command : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW}) {
            SendMessage(dialog, WM_SYSCOMMAND, command, 0);
        }
    });
    // Of these 26 letters the field keeps 20.
    m_platform.script("200 type abcdefghijklmnopqrstuvwxyz\n");
    At(400, [&] {
        stillUp = Dialog() != 0;
        typedLength = GetWindowTextLength(m_platform.find_control(Dialog(), PASSWORD_EDIT));
        // Replaces the 20 letters with the right password, in another case, so that the gate can
        // end with TRUE.
        SetDlgItemText(Dialog(), PASSWORD_EDIT, "Secret");
        m_platform.key(VK_RETURN);
    });
    EXPECT_TRUE(AskPassword(m_window));
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(typedLength, 20);
    EXPECT_TRUE(closeState & MF_GRAYED);
    // Centred on the 640 x 480 screen, to the pixel that the divisions leave.
    EXPECT_LE(std::abs((frame.left + frame.right) / 2 - 320), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) / 2 - 240), 1);
}

TEST_F(PasswordGate, AWrongEntryGivesNoSecondTryAndTheNextWakeAsksAgain)
{
    WriteControlIni({{"PWProtected", "1"}}, "secret");
    // The keys cover one wrong entry and its box. A second Enter Password dialog would find no key
    // left to answer it.
    m_platform.script("100 type nope\n200 key 0x0D\n400 key 0x0D\n");
    EXPECT_FALSE(AskPassword(m_window));
    // The flag has to drop with the box, since while it is set the Enter Password dialog lets the
    // activation go.
    EXPECT_FALSE(InvalidPasswordShowing);
    m_platform.script("100 type secret\n200 key 0x0D\n");
    EXPECT_TRUE(AskPassword(m_window));
}

// The procedures' answers to activation and system commands, as tables.

struct ProcedureCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    // Goes into InvalidPasswordShowing in the first table and into InvalidPasswordClosing in the
    // second.
    BOOL invalidShowing;
    // TRUE means that the procedure has dealt with the message, which keeps the default handling
    // from acting on it; FALSE lets that go ahead.
    BOOL expected;
};

void PrintTo(const ProcedureCase& c, std::ostream* out)
{
    *out << c.name;
}

class EnterPasswordAnswers : public ::testing::TestWithParam<ProcedureCase> {};

TEST_P(EnterPasswordAnswers, KeepTheActivationAndRefuseTheCommands)
{
    InvalidPasswordShowing = GetParam().invalidShowing;
    // No dialog exists here: the window handle is 0, and the answer follows from the message,
    // wParam and the flag.
    EXPECT_EQ(DLGGETPASSWORD(0, GetParam().message, GetParam().wParam, 0), GetParam().expected);
    // Cleared so that later tests do not start with a dialog that gives up its activation.
    InvalidPasswordShowing = FALSE;
}

// Losing the activation is refused unless the Invalid Password box is showing, because the box has
// to be able to take it. Close and the task list stay refused even then. SC_MOVE and a command
// with another id are left to the default handling.
INSTANTIATE_TEST_SUITE_P(
    Messages, EnterPasswordAnswers,
    ::testing::Values(
        ProcedureCase{"Deactivate", WM_ACTIVATE, WA_INACTIVE, FALSE, TRUE},
        ProcedureCase{"DeactivateToTheBox", WM_ACTIVATE, WA_INACTIVE, TRUE, FALSE},
        ProcedureCase{"Activate", WM_ACTIVATE, WA_ACTIVE, FALSE, FALSE},
        ProcedureCase{"AppDeactivate", WM_ACTIVATEAPP, FALSE, FALSE, TRUE},
        ProcedureCase{"AppDeactivateToTheBox", WM_ACTIVATEAPP, FALSE, TRUE, FALSE},
        ProcedureCase{"NcDeactivate", WM_NCACTIVATE, FALSE, FALSE, TRUE},
        ProcedureCase{"NcDeactivateToTheBox", WM_NCACTIVATE, FALSE, TRUE, FALSE},
        ProcedureCase{"NcActivate", WM_NCACTIVATE, TRUE, FALSE, FALSE},
        ProcedureCase{"NextWindow", WM_SYSCOMMAND, SC_NEXTWINDOW, FALSE, TRUE},
        ProcedureCase{"NextWindowToTheBox", WM_SYSCOMMAND, SC_NEXTWINDOW, TRUE, FALSE},
        ProcedureCase{"PrevWindow", WM_SYSCOMMAND, SC_PREVWINDOW, FALSE, TRUE},
        ProcedureCase{"PrevWindowToTheBox", WM_SYSCOMMAND, SC_PREVWINDOW, TRUE, FALSE},
        ProcedureCase{"Close", WM_SYSCOMMAND, SC_CLOSE, TRUE, TRUE},
        ProcedureCase{"TaskList", WM_SYSCOMMAND, SC_TASKLIST, TRUE, TRUE},
        ProcedureCase{"HotKey", WM_SYSCOMMAND, SC_HOTKEY, FALSE, TRUE},
        ProcedureCase{"Move", WM_SYSCOMMAND, SC_MOVE, FALSE, FALSE},
        ProcedureCase{"OtherCommand", WM_COMMAND, 5, FALSE, FALSE}),
    test_support::case_name);

class InvalidPasswordAnswers : public ::testing::TestWithParam<ProcedureCase> {};

TEST_P(InvalidPasswordAnswers, CanBeClosedButNotLeft)
{
    // The flag here is whether the box is closing.
    InvalidPasswordClosing = GetParam().invalidShowing;
    EXPECT_EQ(DLGINVALIDPASSWORD(0, GetParam().message, GetParam().wParam, 0), GetParam().expected);
}

// Unlike the Enter Password dialog, this box leaves SC_CLOSE and WM_ACTIVATE to the default
// handling. It holds on through WM_NCACTIVATE instead, and lets go there once it is closing.
INSTANTIATE_TEST_SUITE_P(
    Messages, InvalidPasswordAnswers,
    ::testing::Values(ProcedureCase{"NcDeactivate", WM_NCACTIVATE, FALSE, FALSE, TRUE},
                      ProcedureCase{"NcDeactivateWhenClosing", WM_NCACTIVATE, FALSE, TRUE, FALSE},
                      ProcedureCase{"Deactivate", WM_ACTIVATE, WA_INACTIVE, FALSE, FALSE},
                      ProcedureCase{"NextWindow", WM_SYSCOMMAND, SC_NEXTWINDOW, FALSE, TRUE},
                      ProcedureCase{"PrevWindow", WM_SYSCOMMAND, SC_PREVWINDOW, FALSE, TRUE},
                      ProcedureCase{"TaskList", WM_SYSCOMMAND, SC_TASKLIST, FALSE, TRUE},
                      ProcedureCase{"HotKey", WM_SYSCOMMAND, SC_HOTKEY, FALSE, TRUE},
                      ProcedureCase{"Close", WM_SYSCOMMAND, SC_CLOSE, FALSE, FALSE}),
    test_support::case_name);

}  // namespace
