// The login password as the API offers it: the choice read from win.ini (or fixed by the
// start-up), and the check begun for a window whose verdict comes back as a posted message.
// The checks run for real, through pam_wrapper that ctest preloads (suites named LoginCheck).
#include <gtest/gtest.h>
#include <win16/login.h>

#include <fstream>
#include <optional>
#include <string>

#include "test_support/case_name.h"
#include "test_support/headless_platform.h"
#include "test_support/message_log.h"
#include "test_support/pam_wrapper.h"

namespace {

using test_support::MessageLog;

constexpr LPCSTR CLASS = "LoginCheckTest";

class LoginCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = test_support::PamWrapperLogin::missing();
        // A non-empty text is the reason to skip. GTEST_SKIP leaves SetUp at once and the test
        // body does not run, so m_login stays empty and no window is made.
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_login.emplace();
        m_login->set_password("s3cret");
        test_support::register_recording_class(CLASS);
        m_window = CreateWindow(CLASS, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        m_message = RegisterWindowMessage(LOGINCHECKMSGSTRING);
        // Creating the window may already have logged messages; clearing, then keeping only the
        // number registered at run time, leaves the log to the verdicts.
        MessageLog::instance().clear();
        MessageLog::instance().keep_only({m_message});
    }

    // The verdicts posted to the window so far.
    std::vector<WPARAM> Verdicts() const
    {
        // Each entry is checked while it is collected: it must have gone to the current m_window
        // with lParam 0. Nothing is cleared, so a later call returns the earlier verdicts again,
        // in the order of the log.
        std::vector<WPARAM> verdicts;
        for (const test_support::Recorded& entry : MessageLog::instance().entries()) {
            EXPECT_EQ(entry.window, m_window);
            EXPECT_EQ(entry.lParam, 0);
            verdicts.push_back(entry.wParam);
        }
        return verdicts;
    }

    std::string Reason() const
    {
        char reason[400] = "";
        GetLoginCheckReason(reason, sizeof reason);
        return reason;
    }

    test_support::HeadlessPlatform m_platform;
    // Filled in SetUp once a skip is ruled out; declared after m_platform, it is destroyed before
    // it.
    std::optional<test_support::PamWrapperLogin> m_login;
    HWND m_window = 0;
    UINT m_message = 0;
};

struct VerdictCase {
    const char* name;
    const char* typed;
    // Changes the login service before the check begins; as a plain function pointer it takes only
    // lambdas without captures.
    void (*service)(test_support::PamWrapperLogin&);
    WPARAM verdict;
    const char* reason_holds;
};

class LoginCheckVerdicts : public LoginCheck, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(LoginCheckVerdicts, ArePostedToTheWindowThatBeganTheCheck)
{
    const VerdictCase& c = GetParam();
    c.service(*m_login);
    ASSERT_TRUE(BeginLoginCheck(m_window, c.typed));
    m_platform.advance(10);
    // Comparing whole vectors also proves that exactly one verdict was posted.
    EXPECT_EQ(Verdicts(), std::vector<WPARAM>{c.verdict});
    EXPECT_NE(Reason().find(c.reason_holds), std::string::npos) << Reason();
}

// The refused passwords are near misses: "s3crets" begins with the right one and "S3CRET" differs
// only in case. The last two rows type the right password, so their verdicts come from the account
// and the service alone.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginCheckVerdicts,
    ::testing::Values(
        VerdictCase{"Right", "s3cret", [](test_support::PamWrapperLogin&) {}, LOGIN_ACCEPTED,
                    "right"},
        VerdictCase{"Wrong", "s3crets", [](test_support::PamWrapperLogin&) {}, LOGIN_REFUSED,
                    "wrong"},
        VerdictCase{"OtherCase", "S3CRET", [](test_support::PamWrapperLogin&) {}, LOGIN_REFUSED,
                    "wrong"},
        VerdictCase{"AccountRefused", "s3cret",
                    [](test_support::PamWrapperLogin& login) { login.refuse_account(); },
                    LOGIN_ACCOUNTREFUSED, "does not let this account log in"},
        VerdictCase{"NoService", "s3cret",
                    [](test_support::PamWrapperLogin& login) { login.remove_service(); },
                    LOGIN_UNAVAILABLE, "cannot be checked"}),
    test_support::case_name);

TEST_F(LoginCheck, BeginsOneCheckAtATimeAndOnlyForAWindow)
{
    EXPECT_FALSE(BeginLoginCheck(0, "s3cret"));
    // The refused call for window 0 must not have taken the single place, or this one would fail.
    ASSERT_TRUE(BeginLoginCheck(m_window, "wrong"));
    // Until its verdict is delivered the check counts as running, however soon PAM is done.
    EXPECT_FALSE(BeginLoginCheck(m_window, "s3cret"));
    m_platform.advance(10);
    ASSERT_TRUE(BeginLoginCheck(m_window, "s3cret"));
    m_platform.advance(10);
    // Had the call refused in between run after all, a further LOGIN_ACCEPTED would stand here.
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Verdicts(), (std::vector<WPARAM>{LOGIN_REFUSED, LOGIN_ACCEPTED}));
}

TEST_F(LoginCheck, AWindowDestroyedMeanwhileHearsNothingAndTheNextCheckRuns)
{
    ASSERT_TRUE(BeginLoginCheck(m_window, "s3cret"));
    DestroyWindow(m_window);
    m_platform.advance(10);
    EXPECT_TRUE(MessageLog::instance().entries().empty());
    // The new handle goes into m_window because Verdicts compares every entry with it. That the
    // check begins at all shows that the one for the destroyed window has given up its place.
    m_window = CreateWindow(CLASS, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_TRUE(BeginLoginCheck(m_window, "s3cret"));
    m_platform.advance(10);
    EXPECT_EQ(Verdicts(), std::vector<WPARAM>{LOGIN_ACCEPTED});
}

// In virtual time the check takes as long as the backend is told; what is due before its end
// happens while it runs.
TEST_F(LoginCheck, TheVerdictComesAfterTheStepsDueWhileItRuns)
{
    m_platform.backend().set_login_check_time(500);
    std::vector<WPARAM> heard_at_400;
    uint64_t began = m_platform.backend().now_ms();
    headless::ScriptStep step;
    step.at_ms = began + 400;
    // Captures by reference, which holds because advance runs the step while these locals still
    // live. The step falls at 400 ms and the verdict at 500, so the list read here must be empty.
    step.action = [&] { heard_at_400 = Verdicts(); };
    m_platform.backend().add_step(std::move(step));
    ASSERT_TRUE(BeginLoginCheck(m_window, "s3cret"));
    m_platform.advance(1000);
    EXPECT_TRUE(heard_at_400.empty());
    EXPECT_EQ(Verdicts(), std::vector<WPARAM>{LOGIN_ACCEPTED});
}

struct ChoiceCase {
    const char* name;
    const char* win_ini;
    // Without a value the start-up hands over nothing and win.ini decides; true or false overrules
    // the file.
    std::optional<bool> handed_over;
    BOOL chosen;
};

class LoginPasswordChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LoginPasswordChoice, IsWinIniOrWhatTheStartUpHandedOver)
{
    test_support::PlatformSetup setup;
    setup.login_password_chosen = GetParam().handed_over;
    test_support::HeadlessPlatform platform(setup);
    // The directory is known only once the platform stands, so the file is written after it. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // choice is read.
    std::ofstream(platform.windows_directory() + "/win.ini") << GetParam().win_ini;
    EXPECT_EQ(IsLoginPasswordChosen(), GetParam().chosen);
}

// Section and key match in any case and with blanks around the equals sign, and any number but 0
// means on. In the last row the false handed over beats the 1 in the file.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginPasswordChoice,
    ::testing::Values(
        ChoiceCase{"On", "[Vornelix]\nLoginPassword=1\n", std::nullopt, TRUE},
        ChoiceCase{"AnyOtherNumber", "[vornelix]\nloginpassword = 2\n", std::nullopt, TRUE},
        ChoiceCase{"Off", "[Vornelix]\nLoginPassword=0\n", std::nullopt, FALSE},
        ChoiceCase{"Missing", "[Vornelix]\n", std::nullopt, FALSE},
        ChoiceCase{"InAnotherSection", "[Desktop]\nLoginPassword=1\n", std::nullopt, FALSE},
        ChoiceCase{"HandedOverOn", "", true, TRUE},
        ChoiceCase{"HandedOverOff", "[Vornelix]\nLoginPassword=1\n", false, FALSE}),
    test_support::case_name);

}  // namespace
