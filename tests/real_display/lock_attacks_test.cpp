// A protected lock under its keeper against what another program of the session may do: end
// the saver (a signal, its window unmapped or destroyed), signal the keeper, have the X server
// end the keeper's connection, raise a window of its own over and over while the saver starts
// again, or start the program with a keeper's variable of its own making. The screen stays
// covered throughout, a saver comes back to ask for the password, and the keeper sleeps while
// nothing happens.
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "keeper_fixture.h"
#include "test_support/case_name.h"
#include "window_attacks.h"

namespace real_display {
namespace {

constexpr const char* COVER_NAME = "vornelix lock keeper";
constexpr uint32_t BRIGHT = 0x00FF00;

// The measure of a sleeping keeper: a wake-up now and then that no one asked for is not a poll.
constexpr long long MOST_SWITCHES = 2;
constexpr long long MOST_RUN_NS = 20'000'000;

// What the process cost over two seconds.
ProcessCost CostOverTwoSeconds(pid_t pid)
{
    const ProcessCost before = CostOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const ProcessCost after = CostOf(pid);
    return {after.switches - before.switches, after.run_ns - before.run_ns};
}

// The descriptor of the saver's end of the handoff, as its environment names it; -1 if none.
int HandoffDescriptorOf(pid_t saver)
{
    std::ifstream environ("/proc/" + std::to_string(saver) + "/environ");
    const std::string prefix = "VORNELIX_KEEPER_FD=";
    for (std::string entry; std::getline(environ, entry, '\0');) {
        if (entry.starts_with(prefix)) return std::stoi(entry.substr(prefix.size()));
    }
    return -1;
}

// Shuts the saver's end of the handoff down, as if the saver had closed it: a copy of its
// descriptor is taken through a pidfd, and the socket itself is shut.
bool ShutTheSaversEnd(pid_t saver)
{
    const int descriptor = HandoffDescriptorOf(saver);
    const int process = static_cast<int>(syscall(SYS_pidfd_open, saver, 0));
    if (descriptor < 0 || process < 0) return false;
    const int copy = static_cast<int>(syscall(SYS_pidfd_getfd, process, descriptor, 0));
    close(process);
    const bool shut = copy >= 0 && shutdown(copy, SHUT_RDWR) == 0;
    if (copy >= 0) close(copy);
    return shut;
}

// The signals whose action the process ignores, from /proc/PID/status.
unsigned long long IgnoredSignalsOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigIgn:")) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

bool Ignores(unsigned long long mask, int signal)
{
    return (mask >> (signal - 1)) & 1;
}

class LockAttacks : public KeeperFixture {};

TEST_F(LockAttacks, KeeperSleepsWhileNothingHappens)
{
    Client keeper = StartSaver();
    const pid_t saver = SaverShowingPhoto(keeper);
    ASSERT_NE(saver, 0);
    const ProcessCost guarding = CostOverTwoSeconds(keeper.pid());
    EXPECT_LE(guarding.switches, MOST_SWITCHES);
    EXPECT_LT(guarding.run_ns, MOST_RUN_NS);

    ASSERT_TRUE(ShutTheSaversEnd(saver));
    const ProcessCost after_the_end = CostOverTwoSeconds(keeper.pid());
    EXPECT_LE(after_the_end.switches, MOST_SWITCHES);
    EXPECT_LT(after_the_end.run_ns, MOST_RUN_NS);
    EXPECT_TRUE(IsRunning(saver));
    EXPECT_TRUE(IsRunning(keeper.pid()));
}

TEST_F(LockAttacks, OtherSignalsToTheKeeperLeaveTheLockAsItIs)
{
    Client keeper = StartSaver();
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0);
    for (int signal :
         {SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
          SIGXCPU, SIGTSTP, SIGTTIN, SIGTTOU, SIGSEGV, SIGABRT, SIGRTMIN + 2, SIGRTMAX}) {
        ASSERT_EQ(kill(keeper.pid(), signal), 0) << strsignal(signal);
    }
    EXPECT_TRUE(IsRunning(first));
    // The keeper still answers for the lock: a saver killed now comes back.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    const pid_t second = WatchTheScreenUntilASaverOtherThan(keeper, first);
    EXPECT_TRUE(IsRunning(keeper.pid()));
    // The saver started after them has every signal's default action back.
    const unsigned long long ignored = IgnoredSignalsOf(second);
    for (int signal : {SIGHUP, SIGUSR1, SIGPIPE, SIGTSTP, SIGSEGV, SIGRTMAX}) {
        EXPECT_FALSE(Ignores(ignored, signal)) << strsignal(signal);
    }
}

enum class SaverEnding { SigtermToTheSaver, WindowUnmapped, WindowDestroyed };

struct EndingCase {
    const char* name;
    SaverEnding ending;
};

class SaverEndedByAnother : public KeeperFixture,
                            public ::testing::WithParamInterface<EndingCase> {};

// Only the saver's word that the password was accepted ends the lock; a saver that ends
// otherwise, whatever its exit value, is started again.
TEST_P(SaverEndedByAnother, LeavesTheScreenLockedAndASaverAsksForThePassword)
{
    Client keeper = StartSaver();
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0);
    if (GetParam().ending == SaverEnding::SigtermToTheSaver) {
        ASSERT_EQ(kill(first, SIGTERM), 0);
    } else {
        const unsigned long window = top_overlay_window_but(m_session->display(), COVER_NAME);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(attack_window(m_session->display(), window,
                                  GetParam().ending == SaverEnding::WindowUnmapped
                                      ? WindowAttack::Unmap
                                      : WindowAttack::Destroy));
    }
    const pid_t second = WatchTheScreenUntilASaverOtherThan(keeper, first);
    ASSERT_NE(second, 0);
    EXPECT_EQ(keeper.wait_exit(0), -1) << "the keeper ended without the password";
    EXPECT_NE(Errors().find("the screen stays locked and the saver starts again"),
              std::string::npos)
        << Errors();
    ASSERT_TRUE(Xdotool({"key", "a"}));
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SaverEndedByAnother,
    ::testing::Values(EndingCase{"SigtermToTheSaver", SaverEnding::SigtermToTheSaver},
                      EndingCase{"WindowUnmapped", SaverEnding::WindowUnmapped},
                      EndingCase{"WindowDestroyed", SaverEnding::WindowDestroyed}),
    test_support::case_name);

TEST_F(LockAttacks, KeeperWhoseConnectionWasKilledCoversAgain)
{
    Client keeper = StartSaver();
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0);
    const std::string cover = m_session->wait_for_window(COVER_NAME);
    ASSERT_FALSE(cover.empty());
    ASSERT_TRUE(m_session->run({"xkill", "-id", cover}));
    ASSERT_TRUE(eventually([&] {
        return Errors().find("lost its connection") != std::string::npos;
    })) << Errors();
    ASSERT_FALSE(m_session->wait_for_window(COVER_NAME).empty());

    ASSERT_EQ(kill(first, SIGKILL), 0);
    const pid_t second = WatchTheScreenUntilASaverOtherThan(keeper, first);
    ASSERT_NE(second, 0);
    EXPECT_TRUE(IsRunning(keeper.pid()));
    EXPECT_EQ(m_desktop->keys_heard(), 0);
}

// Between one saver and the next only the cover stands; in the overlay window no window of the
// desktop comes above it, however hard it fights for the top.
TEST_F(LockAttacks, WindowRaisingItselfNeverShowsWhileTheSaverStartsAgain)
{
    Client keeper = StartSaver();
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0);
    Client intruder(
        start_window_fighting_for_the_top(m_session->display(), BRIGHT, 100, 100, 200, 150));
    ASSERT_EQ(kill(first, SIGKILL), 0);
    // A second saver failing soon after its start makes the keeper wait before the third.
    const pid_t second = SaverOf(keeper, first);
    ASSERT_NE(second, 0);
    ASSERT_EQ(kill(second, SIGKILL), 0);
    const pid_t third =
        WatchTheScreenUntilASaverOtherThan(keeper, second, [](const Screenshot& shot) {
            return shot.count_unlike(100, 100, 200, 150, BRIGHT, 4) < 200 * 150;
        });
    EXPECT_NE(third, 0);
}

class UntrustedKeeperVariable : public KeeperFixture,
                                public ::testing::WithParamInterface<const char*> {};

// A variable that names no socket of a keeper that started the program is ignored: the start
// runs under a keeper of its own, as any protected start does.
TEST_P(UntrustedKeeperVariable, IsIgnoredAndAKeeperGuardsTheLock)
{
    Client keeper = StartSaver({std::string("VORNELIX_KEEPER_FD=") + GetParam()});
    const pid_t first = SaverShowingPhoto(keeper);
    ASSERT_NE(first, 0) << "no keeper runs the saver";
    EXPECT_NE(Errors().find("VORNELIX_KEEPER_FD does not name"), std::string::npos) << Errors();
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_NE(WatchTheScreenUntilASaverOtherThan(keeper, first), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, UntrustedKeeperVariable, ::testing::Values("7", "1", "abc"),
                         [](const auto& param_info) {
                             return std::string(param_info.param[0] == 'a'   ? "NotANumber"
                                                : param_info.param[0] == '1' ? "StandardOutput"
                                                                             : "NoKeepersSocket");
                         });

}  // namespace
}  // namespace real_display
