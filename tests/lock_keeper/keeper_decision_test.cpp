// When a start runs under a lock keeper: a saver run mode on the real screen, not under a keeper
// already, with the password protection flag read as the saver reads it; and the choice of the
// login password, read as the platform reads it, that the keeper hands its savers.
#include "lock_keeper/keeper_decision.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "lock_keeper/login_choice_handoff.h"
#include "lock_keeper/protection_setting.h"
#include "test_support/case_name.h"

namespace lock_keeper {
namespace {

// Tables of cases check three decisions about running under a lock keeper. The first is a pure
// function of the start's conditions. The settings tests write real profile files into a temporary
// Windows directory, point VORNELIX_WINDIR at it and let the reading code find them, so the
// environment must be set before the call. The last test hands a choice over through the
// environment and asks for it back in a process that has no keeper.
struct StartCase {
    const char* name;
    StartConditions start;
    bool keeps;
};

class KeeperDecision : public ::testing::TestWithParam<StartCase> {};

TEST_P(KeeperDecision, KeepsOnlyASaverOnTheRealScreen)
{
    EXPECT_EQ(could_keep(GetParam().start), GetParam().keeps);
}

// The three conditions are, in order, a saver run mode, the real screen, and already under a
// keeper. Each refused case differs from the kept one in a single condition, so each condition is
// shown to matter by itself.
INSTANTIATE_TEST_SUITE_P(
    Starts, KeeperDecision,
    ::testing::Values(StartCase{"SaverOnTheRealScreen", {true, true, false}, true},
                      StartCase{"NotOnTheRealScreen", {true, false, false}, false},
                      StartCase{"NotASaverRunMode", {false, true, false}, false},
                      StartCase{"KeepersOwnSaver", {true, true, true}, false}),
    test_support::case_name);

struct FlagCase {
    const char* name;
    const char* control_ini;
    bool on;
};

class ProtectionSetting : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ProtectionSetting, ReadsTheFlagAsTheSaverDoes)
{
    // The process id keeps test programs that run at the same time apart. Cases within one process
    // share the name, which is why each removes the directory at its end.
    const std::filesystem::path windows =
        std::filesystem::temp_directory_path() / ("keeper_flag_" + std::to_string(getpid()));
    std::filesystem::create_directories(windows);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(windows / "control.ini") << GetParam().control_ini;
    setenv("VORNELIX_WINDIR", windows.c_str(), 1);
    // EXPECT and not ASSERT, so that a failure still reaches the removal below.
    EXPECT_EQ(password_protection_on(nullptr), GetParam().on);
    std::filesystem::remove_all(windows);
}

// The number counts as sixteen bits: 65536 is 0x10000, whose low word is 0, so the flag is off.
// "yes" holds no digits and reads as 0, while 7 shows that any other number turns it on.
INSTANTIATE_TEST_SUITE_P(
    Flags, ProtectionSetting,
    ::testing::Values(FlagCase{"On", "[ScreenSaver.Brevanto]\nPWProtected=1\n", true},
                      FlagCase{"AnyOtherNumber", "[screensaver.brevanto]\npwprotected = 7\n", true},
                      FlagCase{"Off", "[ScreenSaver.Brevanto]\nPWProtected=0\n", false},
                      FlagCase{"Missing", "[ScreenSaver.Brevanto]\nCYCLE_DELAY=5\n", false},
                      FlagCase{"NotANumber", "[ScreenSaver.Brevanto]\nPWProtected=yes\n", false},
                      FlagCase{"ZeroAsSixteenBits", "[ScreenSaver.Brevanto]\nPWProtected=65536\n",
                               false},
                      FlagCase{"InAnotherSection", "[ScreenSaver]\nPWProtected=1\n", false}),
    test_support::case_name);

struct ChoiceCase {
    const char* name;
    // The whole text of win.ini; an empty one makes a file without the key.
    const char* win_ini;
    bool login_password;
};

class LoginPasswordSetting : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LoginPasswordSetting, ReadsTheChoiceAsThePlatformDoes)
{
    const std::filesystem::path windows =
        std::filesystem::temp_directory_path() / ("keeper_choice_" + std::to_string(getpid()));
    std::filesystem::create_directories(windows);
    // Protection is on in every case, so a failure of the first check below points at control.ini
    // and not at the choice under test.
    std::ofstream(windows / "control.ini") << "[ScreenSaver.Brevanto]\nPWProtected=1\n";
    std::ofstream(windows / "win.ini") << GetParam().win_ini;
    setenv("VORNELIX_WINDIR", windows.c_str(), 1);
    // One call reads both files, the flag from control.ini and the choice from win.ini.
    const LockSettings settings = read_lock_settings(nullptr);
    EXPECT_TRUE(settings.protection);
    EXPECT_EQ(settings.login_password, GetParam().login_password);
    std::filesystem::remove_all(windows);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LoginPasswordSetting,
    ::testing::Values(ChoiceCase{"On", "[Vornelix]\nLoginPassword=1\n", true},
                      ChoiceCase{"AnyOtherNumber", "[vornelix]\nloginpassword = 3\n", true},
                      ChoiceCase{"Off", "[Vornelix]\nLoginPassword=0\n", false},
                      ChoiceCase{"Missing", "", false}),
    test_support::case_name);

// The variable names a choice only for a saver whose keeper it trusts: this test's process has
// no keeper.
TEST(LoginChoiceHandoff, IsTakenOnlyFromATrustedKeeper)
{
    hand_login_choice_to_savers(true);
    // Shows that the variable really is set, so the refusal below cannot come from its absence.
    EXPECT_STREQ(std::getenv(LOGIN_CHOICE_VARIABLE), "1");
    // The answer is nullopt and not false: no choice was accepted, which differs from a keeper
    // that chose against the login password.
    EXPECT_EQ(login_choice_from_keeper(), std::nullopt);
}

}  // namespace
}  // namespace lock_keeper
