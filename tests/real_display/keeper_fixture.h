// A protected lock under the lock keeper on a real X display, for the tests that attack it: a
// Windows directory with protection on and the password "secret", one red photo, and a
// full-screen magenta window of the test's own, listening for keys, that stands for the desktop
// which must never show nor hear a key. The keeper's standard error goes to a file.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "desktop_window.h"

namespace real_display {

// The processes whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t parent);
// Whether the process exists and is neither stopped nor a zombie.
bool IsRunning(pid_t pid);

// What a process cost so far, over all its threads: its context switches (each one a wake-up,
// or a preemption of a thread that ran) and its time on a processor.
struct ProcessCost {
    long long switches = 0;
    long long run_ns = 0;
};
ProcessCost CostOf(pid_t pid);

class KeeperFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;
    static constexpr int DEADLINE_MS = 15000;

    void SetUp() override;
    void TearDown() override;

    void WriteSettings(bool protect);
    // Starts "vornelix /s" with the settings written (protected unless WriteSettings said
    // otherwise), its standard error going to a file; environment adds settings to ours.
    Client StartSaver(const std::vector<std::string>& environment = {}) const;
    // What the program wrote on standard error so far.
    std::string Errors() const;
    bool Xdotool(const std::vector<std::string>& arguments) const;

    bool DesktopShows(const Screenshot& shot) const;
    bool ShowsPhoto(const Screenshot& shot) const;
    // The Enter Password dialog stands over the middle of the screen, where the photo was.
    bool ShowsDialog(const Screenshot& shot) const;
    bool ScreenBecomes(const std::function<bool(const Screenshot&)>& wanted) const;

    // The saver that the keeper runs, once there is exactly one (and it is not not_this); 0
    // when none came.
    pid_t SaverOf(const Client& keeper, pid_t not_this = 0) const;
    // Waits until the keeper's saver shows the photo; the saver's process id.
    pid_t SaverShowingPhoto(const Client& keeper) const;
    // Looks at the screen until the keeper runs a saver other than gone showing the photo or
    // the dialog, failing the test whenever the desktop (or what else is forbidden) shows
    // meanwhile; the new saver, 0 when none came.
    pid_t WatchTheScreenUntilASaverOtherThan(
        const Client& keeper, pid_t gone,
        const std::function<bool(const Screenshot&)>& forbidden = {}) const;
    // Opens the Enter Password dialog unless it is up (keys typed earlier may have opened it
    // and left text in it), types the password afresh and expects the lock to end with 0.
    void EnterPassword(Client& keeper);

    std::string m_directory;
    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<DesktopWindow> m_desktop;
};

}  // namespace real_display
