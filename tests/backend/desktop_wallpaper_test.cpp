// The real desktop's background: which tool each desktop gets and the exact argument vector,
// seen by fake tools first on PATH that record what they were given. The real desktop is never
// reached: the session variables are cleared and PATH holds the fakes only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/wallpaper.h"

namespace {

namespace fs = std::filesystem;
using desktop::Desktop;
using desktop::Outcome;
using Calls = std::vector<std::vector<std::string>>;

// Each fake appends its name, its arguments one a line in brackets, and a "--" line to the log.
constexpr char FAKE_TOOL[] = R"(#!/bin/sh
{
    printf '%s\n' "${0##*/}"
    for argument in "$@"; do printf '[%s]\n' "$argument"; done
    printf -- '--\n'
} >> "$FAKE_LOG"
if [ -n "$FAKE_LIST" ] && [ "$3" = "-l" ]; then
    while IFS= read -r line; do printf '%s\n' "$line"; done < "$FAKE_LIST"
fi
exit "${FAKE_STATUS:-0}"
)";

// Checks which commands desktop::set_desktop_background runs, using scripts that stand in for the
// desktops' tools. A test installs the fakes it needs, sets the session variables, makes the call,
// and reads the log back through calls() as argument vectors with the tool's name first. SetUp has
// to come first, because it points PATH and FAKE_LOG into a temporary directory that the scripts
// and calls() share. FAKE_LIST and FAKE_STATUS steer what a fake prints and its exit status.
class WallpaperDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run at the same time apart. Tests within one
        // process get the same path, so TearDown has to empty it or one test would read another's
        // log.
        m_root = fs::temp_directory_path() / ("wallpaper-test-" + std::to_string(getpid()));
        fs::create_directories(m_root / "bin");
        setenv("PATH", (m_root / "bin").c_str(), 1);
        setenv("FAKE_LOG", (m_root / "log").c_str(), 1);
        // Environment changes outlast a test within the process. A FAKE_STATUS of 1 left by one
        // test would make the next test's tools fail, and an inherited SWAYSOCK would turn an
        // unnamed desktop into Sway.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK",
                                 "FAKE_LIST", "FAKE_STATUS"})
            unsetenv(name);
    }

    void TearDown() override { fs::remove_all(m_root); }

    // Every tool gets the same script. The script logs its own file name, so the name given here
    // is what comes first in the recorded call.
    void install(std::initializer_list<const char*> tools)
    {
        for (const char* tool : tools) {
            const fs::path path = m_root / "bin" / tool;
            // The stream is a temporary that closes at the end of this statement, so the script is
            // complete on disk before it can be run.
            std::ofstream(path) << FAKE_TOOL;
            chmod(path.c_str(), 0755);
        }
    }

    // Reads the log back into one vector per call. Without a log file the loop never runs and the
    // result is empty, which is how a test sees that no tool was started.
    Calls calls() const
    {
        Calls result;
        std::ifstream log(m_root / "log");
        std::vector<std::string> call;
        for (std::string line; std::getline(log, line);) {
            // The end mark cannot be mistaken for an argument, since an argument "--" is logged as
            // "[--]".
            if (line == "--") {
                result.push_back(call);
                call.clear();
            } else {
                // Takes the brackets off: "[set]" has 5 characters, so substr(1, 3) gives "set".
                // An empty argument is logged as "[]", which still has a front character.
                // Arguments that reach a fake must not hold a newline, as that would spread them
                // over two lines.
                call.push_back(line.front() == '[' ? line.substr(1, line.size() - 2) : line);
            }
        }
        return result;
    }

    fs::path m_root;
};

// The blank in the directory name shows whether the path stays a single argument, and it is what
// must become %20 in the URI below.
const std::string IMAGE = "/home/a user/.config/vornelix/vornelix.bmp";
const std::string GNOME_URI = "file:///home/a%20user/.config/vornelix/vornelix.bmp";

TEST_F(WallpaperDesktop, EachDesktopIsKnownByItsSessionName)
{
    // The variable can hold several names separated by colons, so "ubuntu:GNOME" has to be
    // recognised by its second one. An empty value counts the same as an unset one.
    const std::pair<const char*, Desktop> cases[] = {
        {"GNOME", Desktop::Gnome}, {"ubuntu:GNOME", Desktop::Gnome},
        {"Unity", Desktop::Gnome}, {"KDE", Desktop::Kde},
        {"XFCE", Desktop::Xfce},   {"sway", Desktop::Sway},
        {"LXDE", Desktop::Other},  {"", Desktop::Other}};
    for (const auto& [name, desktop] : cases) {
        setenv("XDG_CURRENT_DESKTOP", name, 1);
        EXPECT_EQ(desktop::current_desktop(), desktop) << name;
    }
    unsetenv("XDG_CURRENT_DESKTOP");
    EXPECT_EQ(desktop::current_desktop(), Desktop::Other);
    // With no session name set, the socket variable alone is enough to choose Sway.
    setenv("SWAYSOCK", "/run/user/1000/sway-ipc.sock", 1);
    EXPECT_EQ(desktop::current_desktop(), Desktop::Sway);
}

TEST_F(WallpaperDesktop, GnomeGetsTheImageAsAFileUriCentred)
{
    // feh is present but must not show up in the log: the general setter is left alone while the
    // desktop's own tool can be found.
    install({"gsettings", "feh"});
    setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    const std::string schema = "org.gnome.desktop.background";
    // GNOME keeps a separate picture for its dark style, so both URI keys are set. The comparison
    // also fixes the order of the three calls.
    EXPECT_EQ(calls(), (Calls{{"gsettings", "set", schema, "picture-uri", GNOME_URI},
                              {"gsettings", "set", schema, "picture-uri-dark", GNOME_URI},
                              {"gsettings", "set", schema, "picture-options", "centered"}}));
}

TEST_F(WallpaperDesktop, KdeGetsThePathAsOneArgument)
{
    install({"plasma-apply-wallpaperimage"});
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    EXPECT_EQ(calls(), (Calls{{"plasma-apply-wallpaperimage", IMAGE}}));
}

TEST_F(WallpaperDesktop, XfceSetsEveryMonitorItLists)
{
    install({"xfconf-query"});
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    const fs::path list = m_root / "list";
    // The second monitor has no image-style line, yet a style call is expected for it below, so
    // the style's name has to be derived from the last-image property.
    std::ofstream(list) << "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                           "/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
                           "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n";
    setenv("FAKE_LIST", list.c_str(), 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    const std::string a = "/backdrop/screen0/monitorHDMI-1/workspace0";
    const std::string b = "/backdrop/screen0/monitoreDP-1/workspace0";
    // The listing comes first, then the image for both monitors, then the style for both. The fake
    // answers the first call with the list because its third argument is "-l".
    EXPECT_EQ(
        calls(),
        (Calls{{"xfconf-query", "-c", "xfce4-desktop", "-l"},
               {"xfconf-query", "-c", "xfce4-desktop", "-p", a + "/last-image", "-s", IMAGE},
               {"xfconf-query", "-c", "xfce4-desktop", "-p", b + "/last-image", "-s", IMAGE},
               {"xfconf-query", "-c", "xfce4-desktop", "-p", a + "/image-style", "-s", "1"},
               {"xfconf-query", "-c", "xfce4-desktop", "-p", b + "/image-style", "-s", "1"}}));
}

TEST_F(WallpaperDesktop, XfceWithoutPropertiesGetsTheFirstMonitorsMade)
{
    install({"xfconf-query"});
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    // FAKE_LIST is unset here, so the listing succeeds but prints nothing.
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    const Calls made = calls();
    ASSERT_EQ(made.size(), 3u);
    // xfconf-query creates a missing property only with -n, and then needs its type from -t.
    // Without these the call would fail on a fresh setup.
    EXPECT_EQ(made[1], (std::vector<std::string>{"xfconf-query", "-c", "xfce4-desktop", "-p",
                                                 "/backdrop/screen0/monitor0/workspace0/last-image",
                                                 "-n", "-t", "string", "-s", IMAGE}));
}

TEST_F(WallpaperDesktop, SwayGetsTheQuotedPathAndRefusesOneThatCouldEndTheQuote)
{
    install({"swaymsg"});
    setenv("XDG_CURRENT_DESKTOP", "sway", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    // swaymsg joins its arguments into one command that sway parses again, so the path needs
    // quotes of its own or its blank would split it.
    EXPECT_EQ(calls(), (Calls{{"swaymsg", "output", "*", "bg", "\"" + IMAGE + "\"", "center"}}));
    for (const char* path : {"/tmp/a\"; exec xterm; \".bmp", "/tmp/$HOME.bmp", "/tmp/a,b.bmp",
                             "/tmp/back\\slash.bmp", "/tmp/new\nline.bmp"})
        EXPECT_TRUE(desktop::background_commands(Desktop::Sway, path).empty()) << path;
}

TEST_F(WallpaperDesktop, OtherDesktopsGetFehElseXwallpaper)
{
    // The two checks depend on this order: feh is added only after xwallpaper was chosen, so the
    // second check finds both tools and shows that feh is preferred. The first check only builds
    // the command, which is why the log holds a single call.
    install({"xwallpaper"});
    EXPECT_EQ(desktop::background_commands(Desktop::Other, IMAGE),
              (Calls{{"xwallpaper", "--center", IMAGE}}));
    install({"feh"});
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    EXPECT_EQ(calls(), (Calls{{"feh", "--bg-center", IMAGE}}));
}

TEST_F(WallpaperDesktop, ADesktopWhoseToolIsMissingFallsBackToTheX11Setters)
{
    install({"feh"});
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Set);
    EXPECT_EQ(calls(), (Calls{{"feh", "--bg-center", IMAGE}}));
}

TEST_F(WallpaperDesktop, NoToolNothingRun)
{
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::NoTool);
    EXPECT_TRUE(calls().empty());
}

TEST_F(WallpaperDesktop, AFailingToolIsAFailureAndStopsTheRest)
{
    install({"gsettings"});
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    // The fake logs its call before it exits with 1, so the failing call is still counted: one of
    // the three that GNOME normally gets.
    setenv("FAKE_STATUS", "1", 1);
    EXPECT_EQ(desktop::set_desktop_background(IMAGE), Outcome::Failed);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(WallpaperDesktop, APathThatIsNotAbsoluteIsNeverPassed)
{
    // With a usable tool installed, an empty command list can only come from the path. A name such
    // as "-rf.bmp" would be read by the tool as an option.
    install({"feh"});
    EXPECT_TRUE(desktop::background_commands(Desktop::Other, "-rf.bmp").empty());
    EXPECT_TRUE(desktop::background_commands(Desktop::Other, "").empty());
}

}  // namespace
