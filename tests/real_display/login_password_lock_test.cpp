// The login password on a real X display, under the lock keeper and pam_wrapper: the SDL
// backend's wait hears the check's verdict, and a saver that the keeper starts again after a
// crash asks for the same password as the one before, though win.ini changed meanwhile.
#include <csignal>
#include <fstream>
#include <optional>

#include "keeper_fixture.h"
#include "test_support/pam_wrapper.h"

namespace real_display {
namespace {

const std::string LOGIN_PASSWORD = "OpenSesame42";

class LoginPasswordLock : public KeeperFixture {
protected:
    void SetUp() override
    {
        KeeperFixture::SetUp();
        const std::string missing = test_support::PamWrapperLogin::missing_for_programs();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_login.emplace();
        m_login->set_password(LOGIN_PASSWORD);
        ChooseLoginPassword(true);
    }

    void ChooseLoginPassword(bool chosen) const
    {
        std::ofstream(m_directory + "/windows/win.ini")
            << "[Vornelix]\nLoginPassword=" << (chosen ? 1 : 0) << "\n";
    }

    Client StartLock() const { return StartSaver(test_support::PamWrapperLogin::preload()); }

    // Opens the dialog unless it is up, types the entry afresh and presses Enter.
    void Enter(const std::string& entry) const
    {
        if (!ShowsDialog(m_session->screenshot())) {
            ASSERT_TRUE(Xdotool({"key", "a"}));
        }
        ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
        ASSERT_TRUE(Xdotool({"key", "--repeat", "40", "BackSpace"}));
        ASSERT_TRUE(Xdotool({"type", entry}));
        ASSERT_TRUE(Xdotool({"key", "Return"}));
    }

    std::optional<test_support::PamWrapperLogin> m_login;
};

TEST_F(LoginPasswordLock, OpensForTheLoginPassword)
{
    Client keeper = StartLock();
    ASSERT_NE(SaverShowingPhoto(keeper), 0);
    Enter(LOGIN_PASSWORD);
    EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0) << Errors();
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
}

TEST_F(LoginPasswordLock, ASaverStartedAgainTakesTheLoginPasswordThoughWinIniChanged)
{
    Client keeper = StartLock();
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0);
    // During the lock the choice is turned off, and then the saver crashes: the one started
    // again still takes the login password, as the lock began with it.
    ChooseLoginPassword(false);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    ASSERT_NE(WatchTheScreenUntilASaverOtherThan(keeper, first), 0);
    Enter(LOGIN_PASSWORD);
    EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0) << Errors();
    EXPECT_EQ(m_desktop->keys_heard(), 0);
}

}  // namespace
}  // namespace real_display
