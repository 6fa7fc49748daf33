// The password gate when the user chose the login password (LoginPassword=1 in [Vornelix] of
// win.ini): the Enter Password dialog takes the login password, checked for real through
// pam_wrapper, which ctest preloads into these suites (named LoginPassword), and never the
// stored one.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "host/saver_default_proc.h"
#include "host/saver_globals.h"
#include "password/password_dialogs.h"
#include "password/password_gate.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "test_support/case_name.h"
#include "test_support/pam_wrapper.h"

namespace {

const std::string LONG_PASSWORD(255, 'k');

class LoginPasswordGate : public SaverFixture {
protected:
    void SetUp() override
    {
        const std::string missing = test_support::PamWrapperLogin::missing();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_login.emplace();
        m_login->set_password("Open Sesame 42");
        ChooseLoginPassword(true);
        WriteControlIni({{"PWProtected", "1"}}, "stored");
        m_window = MakeSaverWindow();
        ClosePending = TRUE;
    }

    void ChooseLoginPassword(bool chosen)
    {
        std::ofstream(m_platform.windows_directory() + "/win.ini")
            << "[Vornelix]\nLoginPassword=" << (chosen ? 1 : 0) << "\n";
    }

    HWND Dialog() const { return m_platform.find_window(nullptr, "Brevanto Calendar"); }
    HWND Edit() const { return m_platform.find_control(Dialog(), PASSWORD_EDIT); }
    bool IsEnterPassword(HWND dialog) const
    {
        return dialog != 0 && m_platform.find_control(dialog, PASSWORD_EDIT) != 0;
    }
    // The dialog's message, its first control.
    std::string Message() const
    {
        char text[400] = "";
        GetWindowText(GetWindow(Dialog(), GW_CHILD), text, sizeof text);
        return text;
    }

    // Each byte as the character of a key press, so that the field takes it as typed.
    void Type(const std::string& bytes)
    {
        for (char byte : bytes) {
            m_platform.key('K', static_cast<uint8_t>(byte));
        }
    }

    // Types the entry at 100 and presses Enter at 200; at 400 notes whether the Invalid
    // Password box is up and dismisses it. TRUE when the gate let the saver close.
    BOOL Enter(const std::string& entry, bool& invalidShown)
    {
        At(100, [this, entry] { Type(entry); });
        m_platform.script("200 key 0x0D 13\n");
        At(400, [&] {
            const HWND box = Dialog();
            invalidShown = box != 0 && !IsEnterPassword(box);
            if (invalidShown) {
                m_platform.key(VK_RETURN, 13);
            }
        });
        return AskPassword(m_window);
    }

    std::optional<test_support::PamWrapperLogin> m_login;
    HWND m_window = 0;
};

struct EntryCase {
    const char* name;
    std::string login;  // UTF-8, as the system keeps it
    std::string typed;  // Windows-1252, as the field takes it
    bool allowed;
};

class LoginPasswordEntry : public LoginPasswordGate,
                           public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LoginPasswordEntry, OpensForTheLoginPasswordAsTypedAndNothingElse)
{
    const EntryCase& c = GetParam();
    m_login->set_password(c.login);
    bool invalidShown = false;
    EXPECT_EQ(Enter(c.typed, invalidShown) != FALSE, c.allowed);
    EXPECT_EQ(invalidShown, !c.allowed);
    EXPECT_EQ(Dialog(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginPasswordEntry,
    ::testing::Values(EntryCase{"Right", "s3cret", "s3cret", true},
                      EntryCase{"Wrong", "s3cret", "s3cre", false},
                      EntryCase{"Empty", "s3cret", "", false},
                      EntryCase{"SpacesAndMixedCase", "Open Sesame 42", "Open Sesame 42", true},
                      // The stored password's entry is upper-cased; the login password's is not.
                      EntryCase{"InAnotherCase", "Open Sesame 42", "OPEN SESAME 42", false},
                      // "Grüße €1" typed in Windows-1252, kept in UTF-8.
                      EntryCase{"OutsideAscii",
                                "Gr\xC3\xBC\xC3\x9F"
                                "e \xE2\x82\xAC"
                                "1",
                                "Gr\xFC\xDF"
                                "e \x80"
                                "1",
                                true},
                      EntryCase{"TheStoredPassword", "s3cret", "stored", false},
                      // 255 characters are taken, scrolled in the field; the one after them is not.
                      EntryCase{"AsLongAsTheField", LONG_PASSWORD, LONG_PASSWORD + "x", true}),
    test_support::case_name);

// The check takes a second of virtual time here: meanwhile the hourglass holds the mouse, and
// neither OK nor Cancel is taken.
TEST_F(LoginPasswordGate, WaitsUnderTheHourglassAndTakesNoOtherAnswerMeanwhile)
{
    m_platform.backend().set_login_check_time(1000);
    At(100, [this] { Type("Open Sesame 42"); });
    m_platform.script("200 key 0x0D 13\n");
    bool hourglass = false;
    bool captured = false;
    At(500, [&] {
        hourglass = GetCursor() == LoadCursor(0, IDC_WAIT);
        captured = GetCapture() == Dialog();
        Type("more");
        m_platform.key(VK_RETURN, 13);
        m_platform.key(VK_ESCAPE);
    });
    bool upAfterCancel = false;
    At(700, [&] { upAfterCancel = IsEnterPassword(Dialog()); });
    EXPECT_TRUE(AskPassword(m_window));
    EXPECT_TRUE(hourglass);
    EXPECT_TRUE(captured);
    EXPECT_TRUE(upAfterCancel);
    EXPECT_NE(GetCursor(), LoadCursor(0, IDC_WAIT));
    EXPECT_EQ(GetCapture(), 0);
}

struct RefusalCase {
    const char* name;
    void (*service)(test_support::PamWrapperLogin&);
    const char* says;
};

class LoginPasswordRefusal : public LoginPasswordGate,
                             public ::testing::WithParamInterface<RefusalCase> {};

// The right password, but the system refuses the account or cannot check at all: the dialog
// stays, says why, and holds the entry no more; the lock stays.
TEST_P(LoginPasswordRefusal, KeepsTheLockAndSaysWhy)
{
    GetParam().service(*m_login);
    At(100, [this] { Type("Open Sesame 42"); });
    m_platform.script("200 key 0x0D 13\n");
    std::string message;
    int16_t entryLength = -1;
    bool hourglass = true;
    At(400, [&] {
        message = Message();
        entryLength = GetWindowTextLength(Edit());
        hourglass = GetCursor() == LoadCursor(0, IDC_WAIT);
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_FALSE(AskPassword(m_window));
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_EQ(entryLength, 0);
    EXPECT_FALSE(hourglass);
}

INSTANTIATE_TEST_SUITE_P(Table, LoginPasswordRefusal,
                         ::testing::Values(RefusalCase{"AccountRefused",
                                                       [](test_support::PamWrapperLogin& login) {
                                                           login.refuse_account();
                                                       },
                                                       "does not let this account log in"},
                                           RefusalCase{"NoService",
                                                       [](test_support::PamWrapperLogin& login) {
                                                           login.remove_service();
                                                       },
                                                       "cannot be checked"}),
                         test_support::case_name);

TEST_F(LoginPasswordGate, AsksForTheLoginPasswordInItsMessage)
{
    std::string message;
    At(100, [&] {
        message = Message();
        m_platform.key(VK_ESCAPE);
    });
    EXPECT_FALSE(AskPassword(m_window));
    EXPECT_NE(message.find("login password"), std::string::npos) << message;
}

struct SettledCase {
    const char* name;
    bool chosenAtLockUp;
    bool chosenLater;
    const char* opens;    // the entry that opens the lock
    const char* refused;  // the entry that does not
};

class LoginPasswordSettled : public LoginPasswordGate,
                             public ::testing::WithParamInterface<SettledCase> {};

// A win.ini changed during the lock changes nothing: the choice is the one the lock came up
// with.
TEST_P(LoginPasswordSettled, KeepsTheChoiceTheLockCameUpWith)
{
    ChooseLoginPassword(GetParam().chosenAtLockUp);
    ASSERT_TRUE(SettleLockProtection());
    ChooseLoginPassword(GetParam().chosenLater);
    bool invalidShown = false;
    EXPECT_FALSE(Enter(GetParam().refused, invalidShown));
    EXPECT_TRUE(invalidShown);
    EXPECT_TRUE(Enter(GetParam().opens, invalidShown));
}

INSTANTIATE_TEST_SUITE_P(Table, LoginPasswordSettled,
                         ::testing::Values(SettledCase{"LoginPasswordThenTurnedOff", true, false,
                                                       "Open Sesame 42", "stored"},
                                           SettledCase{"StoredPasswordThenTurnedOn", false, true,
                                                       "stored", "Open Sesame 42"}),
                         test_support::case_name);

}  // namespace
