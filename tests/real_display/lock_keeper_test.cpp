// The lock keeper on a real X display: a protected saver killed with SIGKILL leaves the screen
// covered and the keyboard away from every other program, comes back and ends only through the
// password; a normal end and SIGTERM to the keeper end everything and take the cover away; an
// unprotected saver runs without a keeper.
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "keeper_fixture.h"

namespace real_display {
namespace {

bool IsAlive(pid_t pid)
{
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

class LockKeeper : public KeeperFixture {};

class KilledSaver : public KeeperFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledSaver, LeavesTheScreenLockedAndComesBackToAskForThePassword)
{
    const bool dialog_up = GetParam();
    Client keeper = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    if (dialog_up) {
        ASSERT_TRUE(Xdotool({"key", "a"}));
        ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
    }
    const pid_t first = SaverOf(keeper);
    ASSERT_NE(first, 0);

    ASSERT_EQ(kill(first, SIGKILL), 0);
    // Keys typed and the screen looked at while the saver is gone and coming back.
    for (int look = 0; look < 6; ++look) {
        ASSERT_TRUE(Xdotool({"type", "leak"}));
        EXPECT_FALSE(DesktopShows(m_session->screenshot())) << "look " << look;
    }
    const pid_t second = SaverOf(keeper, first);
    ASSERT_NE(second, 0);
    // The keys typed meanwhile may have reached the new saver and opened its dialog.
    ASSERT_TRUE(
        ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s) || ShowsDialog(s); }));
    EXPECT_EQ(keeper.wait_exit(0), -1) << "the keeper ended without the password";

    EnterPassword(keeper);
    EXPECT_EQ(m_desktop->keys_heard(), 0);
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
    EXPECT_FALSE(IsAlive(second));
}

INSTANTIATE_TEST_SUITE_P(Dialog, KilledSaver, ::testing::Bool(), [](const auto& param_info) {
    return param_info.param ? "WithDialogUp" : "ShowingPhoto";
});

TEST_F(LockKeeper, NormalEndPassesTheExitValueAndTakesTheCoverAway)
{
    Client keeper = StartSaver();
    const pid_t saver = SaverShowingPhoto(keeper);
    ASSERT_NE(saver, 0);
    EnterPassword(keeper);
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
    EXPECT_FALSE(IsAlive(saver));
    EXPECT_EQ(m_desktop->keys_heard(), 0);
}

TEST_F(LockKeeper, SigtermToTheKeeperEndsTheWholeLock)
{
    Client keeper = StartSaver();
    const pid_t saver = SaverShowingPhoto(keeper);
    ASSERT_NE(saver, 0);
    ASSERT_EQ(kill(keeper.pid(), SIGTERM), 0);
    EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0);
    EXPECT_FALSE(IsAlive(saver));
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return DesktopShows(s); }));
}

TEST_F(LockKeeper, AnUnprotectedSaverRunsWithoutAKeeper)
{
    WriteSettings(false);
    Client saver = StartSaver();
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    EXPECT_TRUE(ChildrenOf(saver.pid()).empty());
    ASSERT_TRUE(Xdotool({"key", "a"}));
    EXPECT_EQ(saver.wait_exit(DEADLINE_MS), 0);
}

}  // namespace
}  // namespace real_display
