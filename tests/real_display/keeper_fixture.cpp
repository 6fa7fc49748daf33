// The keeper's fixture: the settings and photo, the program started, and the looks at the
// screen and at /proc that its tests share.
#include "keeper_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lock_directory.h"
#include "saver_support/control_ini.h"

namespace real_display {
namespace {

constexpr uint32_t MAGENTA = 0xFF00FF;
// The colour SetUp gives the photo, so the two must change together.
constexpr uint32_t RED = 0xE01010;
// JPEG does not keep colours exactly, so the photo's red may be a little off.
constexpr int TOLERANCE = 12;

// The fields of /proc/PID/stat after the command, whose name may hold blanks and parentheses.
std::istringstream StatFields(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The last parenthesis is the one that closes the name: "12 (a) b) S 1" leaves "S 1". A
    // process that has gone leaves an empty stream, from which every read fails.
    size_t close = text.rfind(')');
    return std::istringstream(close == std::string::npos ? "" : text.substr(close + 2));
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const pid_t pid = std::stoi(entry->d_name);
        std::istringstream fields = StatFields(pid);
        char state = 0;
        pid_t ppid = 0;
        // A process that ended since the folder was listed fails these reads and is passed over. A
        // zombie still counts as a child until its parent reaps it.
        if (fields >> state >> ppid && ppid == parent) children.push_back(pid);
    }
    if (proc) closedir(proc);
    return children;
}

bool IsRunning(pid_t pid)
{
    char state = 0;
    return StatFields(pid) >> state && state != 'T' && state != 't' && state != 'Z';
}

ProcessCost CostOf(pid_t pid)
{
    ProcessCost cost;
    const std::string task_folder = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(task_folder.c_str());
    while (dirent* entry = tasks ? readdir(tasks) : nullptr) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = task_folder + "/" + entry->d_name;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:") ||
                line.starts_with("nonvoluntary_ctxt_switches:")) {
                cost.switches += std::stoll(line.substr(line.find(':') + 1));
            }
        }
        long long run_ns = 0;
        std::ifstream(task + "/schedstat") >> run_ns;
        cost.run_ns += run_ns;
    }
    if (tasks) closedir(tasks);
    return cost;
}

void KeeperFixture::SetUp()
{
    // 64 x 48 has the screen's 4:3 shape.
    m_directory = make_lock_directory("keeper", 0xE01010, 64, 48);
    ASSERT_FALSE(m_directory.empty());
    WriteSettings(true);
    m_session = std::make_unique<DesktopSession>(WIDTH, HEIGHT);
    ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
    ASSERT_TRUE(Xdotool({"mousemove", "320", "240"}));
    m_desktop = std::make_unique<DesktopWindow>(WIDTH, HEIGHT, MAGENTA);
    ASSERT_TRUE(m_desktop->ready());
}

void KeeperFixture::TearDown()
{
    // The window goes before the session whose display it stands on. Either may still be null
    // here, since this also runs after a SetUp that failed.
    m_desktop.reset();
    m_session.reset();
    std::filesystem::remove_all(m_directory);
}

void KeeperFixture::WriteSettings(bool protect)
{
    // The password is written even without protection; EnterPassword types the same word.
    saver_support::WriteControlIni(m_directory + "/windows",
                                   {{"DISPLAY", "2005"},
                                    {"IMAGE DIR", m_directory + "/photos"},
                                    {"PWProtected", protect ? "1" : "0"}},
                                   "secret");
}

Client KeeperFixture::StartSaver(const std::vector<std::string>& environment) const
{
    std::vector<std::string> settings{"VORNELIX_BACKEND=sdl",
                                      "VORNELIX_WINDIR=" + m_directory + "/windows"};
    settings.insert(settings.end(), environment.begin(), environment.end());
    // With exec the program takes over the shell's process, so the client's pid is the keeper's
    // and ChildrenOf finds the savers directly under it. The paths go in as $0 and $1 and need no
    // quoting.
    return m_session->start(
        {"sh", "-c", "exec \"$0\" /s 2>>\"$1\"", std::string(VORNELIX_BINARY_DIR) + "/vornelix",
         m_directory + "/stderr"},
        settings);
}

std::string KeeperFixture::Errors() const
{
    std::ifstream file(m_directory + "/stderr");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool KeeperFixture::Xdotool(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return m_session->run(argv);
}

bool KeeperFixture::DesktopShows(const Screenshot& shot) const
{
    // One magenta pixel is enough: 640 x 480 is 307200, and a count of 307199 unlike ones already
    // means the desktop shows. A screenshot of another width counts as showing it too, so a failed
    // look cannot pass for a covered screen.
    return shot.width != WIDTH ||
           shot.count_unlike(0, 0, WIDTH, HEIGHT, MAGENTA, TOLERANCE) < WIDTH * HEIGHT;
}

bool KeeperFixture::ShowsPhoto(const Screenshot& shot) const
{
    // The 40 x 30 patch lies around the centre, 320, 240.
    return shot.width == WIDTH && shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) == 0;
}

bool KeeperFixture::ShowsDialog(const Screenshot& shot) const
{
    // The dialog is told by what the middle is not: neither all red, as with the photo, nor all
    // black, as on an empty screen.
    return shot.width == WIDTH && !DesktopShows(shot) &&
           shot.count_unlike(300, 225, 40, 30, RED, TOLERANCE) > 0 &&
           shot.count_unlike(300, 225, 40, 30, 0, 0) > 0;
}

bool KeeperFixture::ScreenBecomes(const std::function<bool(const Screenshot&)>& wanted) const
{
    return eventually([&] { return wanted(m_session->screenshot()); }, DEADLINE_MS);
}

pid_t KeeperFixture::SaverOf(const Client& keeper, pid_t not_this) const
{
    pid_t saver = 0;
    eventually(
        [&] {
            std::vector<pid_t> children = ChildrenOf(keeper.pid());
            // Set afresh at each look, so running out of time leaves 0. A killed saver can stay
            // listed as a zombie, which is why callers pass it as not_this.
            saver = children.size() == 1 && children[0] != not_this ? children[0] : 0;
            return saver != 0;
        },
        DEADLINE_MS);
    return saver;
}

pid_t KeeperFixture::SaverShowingPhoto(const Client& keeper) const
{
    EXPECT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsPhoto(s); }));
    return SaverOf(keeper);
}

pid_t KeeperFixture::WatchTheScreenUntilASaverOtherThan(
    const Client& keeper, pid_t gone, const std::function<bool(const Screenshot&)>& forbidden) const
{
    pid_t next = 0;
    int look = 0;
    eventually(
        [&] {
            const Screenshot shot = m_session->screenshot();
            EXPECT_FALSE(DesktopShows(shot)) << "look " << look;
            // An empty function must not be called, so it is tested first.
            EXPECT_FALSE(forbidden && forbidden(shot)) << "look " << look;
            ++look;
            std::vector<pid_t> children = ChildrenOf(keeper.pid());
            next = children.size() == 1 && children[0] != gone ? children[0] : 0;
            // A new process alone does not end the watch; the screen is checked on until that
            // saver has drawn something.
            return next != 0 && (ShowsPhoto(shot) || ShowsDialog(shot));
        },
        DEADLINE_MS);
    EXPECT_NE(next, 0) << Errors();
    return next;
}

void KeeperFixture::EnterPassword(Client& keeper)
{
    // With the dialog already up, this key would only add to its text.
    if (!ShowsDialog(m_session->screenshot())) {
        ASSERT_TRUE(Xdotool({"key", "a"}));
    }
    ASSERT_TRUE(ScreenBecomes([&](const Screenshot& s) { return ShowsDialog(s); }));
    // Enough to clear what a test typed before: "leak" six times makes 24 characters.
    ASSERT_TRUE(Xdotool({"key", "--repeat", "40", "BackSpace"}));
    ASSERT_TRUE(Xdotool({"type", "secret"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_EQ(keeper.wait_exit(DEADLINE_MS), 0) << Errors();
}

}  // namespace real_display
