// The program on the X server of a real Wayland compositor (weston, headless, with XWayland):
// a protected saver declines to start, since X11 grabs there hold only against other X11
// programs, while an unprotected show still runs, holds the input while the compositor's window
// manager moves the focus, and ends on SIGTERM. The environment is left without Wayland's
// variables, so that the X server alone tells the program where it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "desktop_session.h"
#include "host_client.h"

extern char** environ;

namespace real_display {
namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/vornelix";

std::string read_text(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts argv with our environment less the variables named, plus the settings given, its
// standard output and error going to the file.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& left_out,
            const std::vector<std::string>& settings, const std::string& output)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        bool keep = true;
        for (const std::string& name : left_out) keep = keep && variable.rfind(name + "=", 0) != 0;
        if (keep) variables.push_back(variable);
    }
    variables.insert(variables.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& arg : args) argp.push_back(arg.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started =
        posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : 0;
}

// weston without a screen, with XWayland, in a runtime folder of its own (0700, as the
// compositor demands). Its X server starts when the first X client connects.
class WestonSession {
public:
    WestonSession()
    {
        char directory[] = "/tmp/xtest_weston_XXXXXX";
        if (mkdtemp(directory) == nullptr) return;
        m_directory = directory;
        const std::string socket = "vornelix-test-" + std::to_string(getpid());
        m_weston = spawn({"weston", "--backend=headless-backend.so", "--use-pixman",
                          "--socket=" + socket, "--xwayland", "--log=" + log()},
                         {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}, {"XDG_RUNTIME_DIR=" + m_directory},
                         m_directory + "/output");
        const std::regex listening("xserver listening on display (:[0-9]+)");
        eventually([&] {
            std::smatch match;
            const std::string text = read_text(log());
            if (std::regex_search(text, match, listening)) m_display = match[1];
            return !m_display.empty() || !running();
        });
    }
    ~WestonSession()
    {
        if (m_weston > 0) {
            kill(m_weston, SIGTERM);
            waitpid(m_weston, nullptr, 0);
        }
        if (!m_directory.empty()) fs::remove_all(m_directory);
    }
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // The X display of its XWayland; empty when weston did not start.
    const std::string& display() const { return m_display; }
    // Why weston did not start: the end of what it logged.
    std::string failure() const
    {
        const std::string text = read_text(log()) + read_text(m_directory + "/output");
        return text.empty() ? "weston could not be started"
                            : text.substr(text.size() > 600 ? text.size() - 600 : 0);
    }
    const std::string& directory() const { return m_directory; }

private:
    std::string log() const { return m_directory + "/weston.log"; }
    // Whether weston still runs; once it has ended, it is reaped and forgotten.
    bool running()
    {
        if (m_weston > 0 && waitpid(m_weston, nullptr, WNOHANG) != 0) m_weston = 0;
        return m_weston > 0;
    }

    std::string m_directory;
    pid_t m_weston = 0;
    std::string m_display;
};

// The exit value of the program once it has ended by itself, -1 when it did not in time; then
// it is killed, so that the test ends all the same.
int exit_value_within(Client& program, int timeout_ms)
{
    const int value = program.wait_exit(timeout_ms);
    if (program.pid() > 0) {
        kill(program.pid(), SIGKILL);
        program.wait_exit(10000);
    }
    return value;
}

class OnXWayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_weston = std::make_unique<WestonSession>();
        if (m_weston->display().empty()) GTEST_SKIP() << m_weston->failure();
        fs::create_directories(Windows());
    }

    std::string Windows() const { return m_weston->directory() + "/windows"; }

    void Protect(bool on) const
    {
        std::ofstream(Windows() + "/control.ini")
            << "[ScreenSaver.Brevanto]\nPWProtected=" << (on ? 1 : 0) << "\n"
            << "[ScreenSaver]\nPassword=SECRET\n";
    }

    // The saver on the compositor's X server, told nothing of Wayland by its environment.
    Client StartSaver() const
    {
        return Client(spawn({PROGRAM, "/s"},
                            {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "VORNELIX_BACKEND",
                             "VORNELIX_KEEPER_FD", "XSCREENSAVER_WINDOW"},
                            {"DISPLAY=" + m_weston->display(), "VORNELIX_WINDIR=" + Windows()},
                            Output()));
    }

    std::string Output() const { return m_weston->directory() + "/saver-output"; }

    std::unique_ptr<WestonSession> m_weston;
};

TEST_F(OnXWayland, AProtectedSaverSaysItCannotLockAndEndsWithThree)
{
    Protect(true);
    Client saver = StartSaver();
    EXPECT_EQ(exit_value_within(saver, 10000), 3) << read_text(Output());
    const std::string said = read_text(Output());
    EXPECT_EQ(said.rfind("vornelix: an X11 program cannot lock a Wayland session", 0), 0u) << said;
    EXPECT_NE(said.find("display mode"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The compositor's window manager moves the X focus as it likes; the show keeps the grab it
// holds rather than take it and the focus back each time, and so still hears the signal.
TEST_F(OnXWayland, AnUnprotectedShowStillRunsTakesTheInputAndEndsOnSigterm)
{
    Protect(false);
    HostClient x(m_weston->display());
    ASSERT_TRUE(x.ready());
    ASSERT_TRUE(x.can_grab()) << "the input is not free to begin with";
    Client saver = StartSaver();
    EXPECT_TRUE(eventually([&] { return !x.can_grab(); })) << read_text(Output());
    ASSERT_EQ(saver.wait_exit(0), -1) << "it ended: " << read_text(Output());
    ASSERT_EQ(kill(saver.pid(), SIGTERM), 0);
    EXPECT_EQ(exit_value_within(saver, 5000), 0) << "it did not end on SIGTERM";
}

}  // namespace
}  // namespace real_display
