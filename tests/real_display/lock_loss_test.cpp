// How the saver ends on a real X display when its lock ends as it should and when it is lost: a
// test's stand-in for the lock keeper hands it the socket, answers its "window-up" and hears
// "unlocked" only after the password was accepted; a termination request, a window unmapped or
// destroyed by another program, a connection the server closed (XKillClient), a server that
// ended and a keyboard held by another program each end the saver at once, with one line that
// says what happened and a value of its own, and never with "unlocked".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <keeper_handoff/keeper_handoff.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "lock_directory.h"
#include "saver_support/control_ini.h"
#include "test_support/case_name.h"
#include "window_takers.h"
#include "x_intruders.h"

namespace real_display {
namespace {

namespace handoff = keeper_handoff;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr uint32_t RED = 0xE01010;
constexpr int TOLERANCE = 12;
constexpr int DEADLINE_MS = 15000;

enum class Loss {
    PasswordAccepted,
    TerminationRequested,
    WindowUnmapped,
    WindowDestroyed,
    ConnectionKilled,
    ServerEnded,
    KeyboardHeldElsewhere,
};

struct LossCase {
    const char* name;
    Loss loss;
    // Protected, and run under the test's stand-in for the keeper; else an unprotected show.
    bool locked;
    std::vector<std::string> arguments;
    int exit_value;
    // What standard error must say, each in turn.
    std::vector<std::string> said;
};

void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name;
}

class LockLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_directory = make_lock_directory("loss", 0xE01010, 64, 48);
        ASSERT_FALSE(m_directory.empty());
        m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        ASSERT_TRUE(m_session->run({"xdotool", "mousemove", "320", "240"}));
    }

    void TearDown() override
    {
        if (m_keeper_end >= 0) {
            close(m_keeper_end);
        }
        m_session.reset();
        std::filesystem::remove_all(m_directory);
    }

    // The saver, its standard error going to a file; a locked one gets the keeper's socket.
    Client StartSaver(bool locked, const std::vector<std::string>& arguments)
    {
        saver_support::WriteControlIni(m_directory + "/windows",
                                       {{"DISPLAY", "2005"},
                                        {"IMAGE DIR", m_directory + "/photos"},
                                        {"PWProtected", locked ? "1" : "0"}},
                                       "secret");
        std::vector<std::string> environment{"VORNELIX_BACKEND=sdl",
                                             "VORNELIX_WINDIR=" + m_directory + "/windows"};
        int saver_end = -1;
        if (locked) {
            int ends[2] = {-1, -1};
            EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
            m_keeper_end = ends[0];
            saver_end = ends[1];
            fcntl(saver_end, F_SETFD, 0);
            environment.push_back(std::string(handoff::FD_VARIABLE) + "=" +
                                  std::to_string(saver_end));
        }
        std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>\"$ERRORS\"",
                                      std::string(VORNELIX_BINARY_DIR) + "/vornelix"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        environment.push_back("ERRORS=" + m_directory + "/stderr");
        Client saver = m_session->start(argv, environment);
        if (saver_end >= 0) {
            close(saver_end);
        }
        return saver;
    }

    // Reads what the saver sent until wanted is among it or the socket ends; whether it came.
    bool Hear(const std::string& wanted)
    {
        eventually(
            [&] {
                ReadWhatCame();
                return m_heard.find(wanted) != std::string::npos || m_socket_ended;
            },
            DEADLINE_MS);
        return m_heard.find(wanted) != std::string::npos;
    }

    // Everything the saver sent, once it has ended and its end of the socket is closed.
    std::string HeardToTheEnd()
    {
        EXPECT_TRUE(eventually(
            [&] {
                ReadWhatCame();
                return m_socket_ended;
            },
            DEADLINE_MS));
        return m_heard;
    }

    void ReadWhatCame()
    {
        char bytes[64];
        ssize_t got = 0;
        while ((got = recv(m_keeper_end, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
            m_heard.append(bytes, static_cast<size_t>(got));
        }
        m_socket_ended = m_socket_ended || got == 0;
    }

    std::string Errors() const
    {
        std::ifstream file(m_directory + "/stderr");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    bool ShowsPhoto() const
    {
        Screenshot shot = m_session->screenshot();
        return shot.width == WIDTH && shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) == 0;
    }
    // The Enter Password dialog stands over the middle of the screen, where the photo was.
    bool ShowsDialog() const
    {
        Screenshot shot = m_session->screenshot();
        return shot.width == WIDTH && shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) > 0 &&
               shot.count_unlike(300, 225, 40, 30, 0, 0) > 0;
    }

    void EnterPassword()
    {
        ASSERT_TRUE(m_session->run({"xdotool", "key", "a"}));
        ASSERT_TRUE(eventually([&] { return ShowsDialog(); }, DEADLINE_MS));
        ASSERT_TRUE(m_session->run({"xdotool", "type", "secret"}));
        ASSERT_TRUE(m_session->run({"xdotool", "key", "Return"}));
    }

    void Lose(Loss loss, const Client& saver)
    {
        const std::string display = m_session->display();
        switch (loss) {
            case Loss::PasswordAccepted:
                EnterPassword();
                return;
            case Loss::TerminationRequested:
                ASSERT_EQ(kill(saver.pid(), SIGTERM), 0);
                return;
            case Loss::WindowUnmapped:
                ASSERT_TRUE(unmap_window(display, window_in_overlay(display)));
                return;
            case Loss::WindowDestroyed:
                ASSERT_TRUE(destroy_window(display, window_in_overlay(display)));
                return;
            case Loss::ConnectionKilled:
                ASSERT_TRUE(kill_client_of(display, window_in_overlay(display)));
                return;
            case Loss::ServerEnded: {
                const pid_t server = server_process(display);
                ASSERT_GT(server, 0);
                ASSERT_EQ(kill(server, SIGKILL), 0);
                return;
            }
            case Loss::KeyboardHeldElsewhere:
                return;
        }
    }

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    int m_keeper_end = -1;
    std::string m_heard;
    bool m_socket_ended = false;
};

class LostLock : public LockLoss, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostLock, EndsTheSaverAtOnceAndSaysUnlockedOnlyAfterThePassword)
{
    const LossCase& loss = GetParam();
    std::optional<Client> grabber;
    if (loss.loss == Loss::KeyboardHeldElsewhere) {
        grabber.emplace(start_keyboard_grabber(m_session->display()));
        ASSERT_NE(grabber->pid(), 0);
    }
    Client saver = StartSaver(loss.locked, loss.arguments);
    ASSERT_TRUE(eventually([&] { return ShowsPhoto(); }, DEADLINE_MS));
    if (loss.locked) {
        ASSERT_TRUE(Hear(std::string(handoff::WINDOW_UP)));
        ASSERT_EQ(send(m_keeper_end, handoff::RELEASED.data(), handoff::RELEASED.size(), 0),
                  static_cast<ssize_t>(handoff::RELEASED.size()));
    }

    Lose(loss.loss, saver);
    EXPECT_EQ(saver.wait_exit(DEADLINE_MS), loss.exit_value) << Errors();
    // A saver that hangs would not hear the SIGTERM with which the session ends it.
    if (saver.pid() > 0) {
        kill(saver.pid(), SIGKILL);
    }
    size_t at = 0;
    for (const std::string& part : loss.said) {
        at = Errors().find(part, at);
        EXPECT_NE(at, std::string::npos) << "not said: " << part << "\n" << Errors();
    }
    if (!loss.said.empty()) {
        EXPECT_EQ(Errors().find('\n'), Errors().size() - 1) << "one line: " << Errors();
    }
    if (loss.locked) {
        std::string words(handoff::WINDOW_UP);
        if (loss.loss == Loss::PasswordAccepted) {
            words += handoff::UNLOCKED;
        }
        EXPECT_EQ(HeardToTheEnd(), words);
    }
}

const std::string LOST_CONNECTION = "vornelix: the connection to the X server";
const std::string KEEPER_COVERS = "the lock keeper keeps the screen covered";

INSTANTIATE_TEST_SUITE_P(
    Ends, LostLock,
    ::testing::Values(
        LossCase{"PasswordAccepted", Loss::PasswordAccepted, true, {"/s"}, 0, {}},
        LossCase{"TerminationRequested", Loss::TerminationRequested, true, {"/s"}, 0, {}},
        LossCase{"WindowUnmapped",
                 Loss::WindowUnmapped,
                 true,
                 {"/s"},
                 4,
                 {"vornelix: another program unmapped the window that covers the screen",
                  KEEPER_COVERS}},
        LossCase{"WindowDestroyed",
                 Loss::WindowDestroyed,
                 true,
                 {"/s"},
                 4,
                 {"vornelix: another program destroyed the window that covers the screen",
                  KEEPER_COVERS}},
        LossCase{
            "ShowWindowUnmapped",
            Loss::WindowUnmapped,
            false,
            {"/s"},
            4,
            {"another program unmapped the window that covers the screen", "the program ends"}},
        LossCase{"ConnectionKilled", Loss::ConnectionKilled, true, {"/s"}, 5, {LOST_CONNECTION}},
        LossCase{
            "ShowConnectionKilled", Loss::ConnectionKilled, false, {"/s"}, 5, {LOST_CONNECTION}},
        LossCase{"ServerEnded", Loss::ServerEnded, true, {"/s"}, 5, {LOST_CONNECTION}},
        LossCase{"ShowServerEnded", Loss::ServerEnded, false, {"/s"}, 5, {LOST_CONNECTION}},
        LossCase{"EmbeddedServerEnded", Loss::ServerEnded, false, {"-root"}, 5, {LOST_CONNECTION}},
        LossCase{"KeyboardHeldElsewhere",
                 Loss::KeyboardHeldElsewhere,
                 true,
                 {"/s"},
                 3,
                 {"vornelix: another program holds the keyboard or the pointer", KEEPER_COVERS}}),
    test_support::case_name);

// Another instance holds the screen: a keeper of a second saver, which made no window, may end
// its own lock, as a second saver without a keeper ends at once.
TEST_F(LockLoss, ASaverThatFindsAnotherInstanceLetsItsKeeperEnd)
{
    Client first = StartSaver(false, {"/s"});
    ASSERT_TRUE(eventually([&] { return ShowsPhoto(); }, DEADLINE_MS));
    Client second = StartSaver(true, {"/s"});
    EXPECT_EQ(second.wait_exit(DEADLINE_MS), 0);
    EXPECT_EQ(HeardToTheEnd(), handoff::UNLOCKED);
    EXPECT_NE(Errors().find("another instance"), std::string::npos) << Errors();
}

// The saver's end of the keeper's socket is closed in the programs it starts (the desktop's
// wallpaper tools), which would otherwise keep it open after the saver ended.
TEST_F(LockLoss, TheKeepersSocketIsNotHandedOnToProgramsTheSaverStarts)
{
    Client saver = StartSaver(true, {"/s"});
    ASSERT_TRUE(Hear(std::string(handoff::WINDOW_UP)));
    const std::string variable = std::string(handoff::FD_VARIABLE) + "=";
    std::ifstream environment("/proc/" + std::to_string(saver.pid()) + "/environ");
    std::string setting;
    while (std::getline(environment, setting, '\0') && setting.rfind(variable, 0) != 0) {
    }
    ASSERT_EQ(setting.rfind(variable, 0), 0u);
    std::ifstream info("/proc/" + std::to_string(saver.pid()) + "/fdinfo/" +
                       setting.substr(variable.size()));
    std::string field;
    unsigned flags = 0;
    while (info >> field && field != "flags:") {
    }
    info >> std::oct >> flags;
    EXPECT_NE(flags & O_CLOEXEC, 0u) << "flags " << std::oct << flags;
}

}  // namespace
}  // namespace real_display
