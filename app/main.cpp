// The run-time start-up: answers its own options (--help, --version), declines a protected
// saver in a Wayland session, puts a protected saver under the lock keeper unless it draws in
// another program's window (-root, -window-id, $XSCREENSAVER_WINDOW: that program locks, and
// the display mode only reads the Windows directory), starts the platform on the chosen backend,
// calls the module's WinMain with the instance handles and the command line (the program's
// arguments joined by single blanks), tells a lock keeper that runs it when the lock ended as it
// should, and ends with WinMain's result.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backend_choice.h"
#include "data_directory.h"
#if VORNELIX_HAVE_SDL
#include "keeper_handoff/keeper_handoff.h"
#include "lock_keeper/lock_keeper.h"
#include "lock_keeper/login_choice_handoff.h"
#include "wayland_refusal.h"
#endif
#include "kernel/runtime.h"
#include "out_of_memory.h"
#include "startup_options.h"
#include "usage_text.h"
#include "user/platform.h"
#include "win16/module.h"
#include "win16/user.h"

namespace {

#if VORNELIX_HAVE_SDL
// Whether a lock keeper that runs this saver may end the lock: the module ended by itself, not
// at a termination request, and either closed its locking window (every other end of a window
// that came up ends the process before WinMain returns) or made none because another instance
// holds the screen. A saver whose window could not be made at all never ends the lock.
bool lock_ended_as_it_should(bool ended_by_itself, HINSTANCE previous)
{
    return ended_by_itself && (keeper_handoff::window_came_up() || previous != 0);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    startup::end_plainly_when_memory_runs_out();
    const startup::StartupOptions startup_options = startup::parse_startup_options(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
        std::getenv("XSCREENSAVER_WINDOW"));
    if (startup_options.action == startup::StartupAction::help) {
        std::fputs(startup::usage_text(ModuleResources.description).c_str(), stdout);
        return 0;
    }
    if (startup_options.action == startup::StartupAction::version) {
        std::fputs(startup::version_text(ModuleResources.description).c_str(), stdout);
        return 0;
    }
    if (startup_options.action == startup::StartupAction::bad_usage) {
        std::fprintf(stderr, "vornelix: %s\n", startup_options.error.c_str());
        return 2;
    }
    if (!startup_options.ignored_window.empty()) {
        std::fprintf(stderr, "vornelix: %s\n", startup_options.ignored_window.c_str());
        // The saver that the lock keeper starts again is not told of the window a second time.
        unsetenv("XSCREENSAVER_WINDOW");
    }
    const std::string& line = startup_options.command_line;
#if VORNELIX_HAVE_SDL
    if (std::optional<int> refused =
            startup::refuse_lock_in_wayland(startup_options, &ModuleResources)) {
        return *refused;
    }
    if (std::optional<int> kept =
            startup_options.embedding
                ? std::nullopt
                : lock_keeper::keep_lock_if_wanted(
                      argc, argv, startup_options.saver_run_mode,
                      startup::chooses_real_screen(std::getenv("VORNELIX_BACKEND"),
                                                   std::getenv("DISPLAY")),
                      &ModuleResources)) {
        return *kept;
    }
#endif
    std::string error;
    std::unique_ptr<backend::Backend> screen =
        startup::choose_backend(startup_options.embedding, error);
    if (!screen) {
        std::fprintf(stderr, "vornelix: %s\n", error.c_str());
        return 2;
    }
    user::PlatformOptions options;
    options.backend = screen.get();
    options.resources = &ModuleResources;
    options.data_directory = startup::data_directory(std::getenv("VORNELIX_DATA_DIR"));
    // A display mode runs once per monitor, beside the saver or its dialog: it only reads.
    if (startup_options.embedding)
        options.windows_directory_use = kernel::WindowsDirectoryUse::reader;
#if VORNELIX_HAVE_SDL
    options.login_password_chosen = lock_keeper::login_choice_from_keeper();
#endif
    if (!user::platform_start(options)) {
        std::fprintf(stderr, "vornelix: the Windows directory cannot be made\n");
        return 2;
    }
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    const HINSTANCE previous = kernel::previous_instance();
    int16_t result = WinMain(kernel::module_instance(), previous, buffer.data(), SW_SHOWNORMAL);
    const bool ended_by_itself = !user::termination_requested();
    user::platform_stop();
#if VORNELIX_HAVE_SDL
    if (lock_ended_as_it_should(ended_by_itself, previous)) {
        keeper_handoff::tell_unlocked();
    }
#endif
    return result;
}
