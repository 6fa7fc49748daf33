// The platform's start and end, and the window manager's state reset between them.
#include "user/platform.h"

#include "art/icons.h"
#include "gdi/surface_dc.h"
#include "kernel/runtime.h"
#include "messages/activation.h"
#include "messages/cursor_state.h"
#include "messages/hooks.h"
#include "messages/input.h"
#include "messages/message_queue.h"
#include "messages/timers.h"
#include "painting/device_contexts.h"
#include "system/login_password.h"
#include "system/other_monitors.h"
#include "system/screen_dpi.h"
#include "system/system_colors.h"
#include "windows/builtin_classes.h"
#include "windows/window.h"

namespace user {

namespace {

// Brings up the kernel, then GDI, then the window manager's state, and takes them down with the
// kernel last. The flag makes a second start fail and a stop without a start do nothing.
bool s_started = false;

void reset_window_manager()
{
    reset_queue();
    reset_timers();
    reset_activation();
    reset_input();
    reset_hooks();
    reset_cursor();
    forget_icons();
    forget_classes();
}

// A realisation that changed the system palette is told to every top-level window, with the
// window that realised it.
void tell_palette_changed(HDC realizing)
{
    // The handles are copied first, because a window's handler may create or destroy windows while
    // the messages go out.
    HWND realizer = window_of_dc(realizing);
    std::vector<HWND> tops = top_level_order();
    for (HWND top : tops) send(top, WM_PALETTECHANGED, realizer, 0);
}

// The order is read afresh each round, since destroying one window can take others with it. A
// window still at the front after DestroyWindow is removed by hand, or the loop would never end.
void destroy_remaining_windows()
{
    while (!top_level_order().empty()) {
        HWND top = top_level_order().front();
        DestroyWindow(top);
        if (!top_level_order().empty() && top_level_order().front() == top) remove_top_level(top);
    }
}

}  // namespace

bool platform_start(const PlatformOptions& options)
{
    if (s_started || !options.backend) return false;
    // The kernel comes first because the scale and monitor choices below read win.ini.
    if (!kernel::start(options)) return false;
    backend::Size display = options.backend->display_size();
    gdi::start(gdi::configured_driver(), display.width, display.height,
               choose_screen_dpi(options.backend->display_dpi()));
    // The backend gets the size GDI reports once started, not the display size passed in.
    options.backend->set_screen_size(backend::Size{gdi::screen_width(), gdi::screen_height()});
    options.backend->set_other_monitors(choose_other_monitors());
    reset_window_manager();
    login_password::start(options.login_password_chosen);
    create_system_color_brushes();
    gdi::on_system_palette_changed(tell_palette_changed);
    s_started = true;
    register_builtin_classes();
    return true;
}

void platform_stop()
{
    if (!s_started) return;
    // Windows go while GDI and the kernel still run, as their destruction can call window
    // procedures.
    destroy_remaining_windows();
    gdi::on_system_palette_changed(nullptr);
    reset_window_manager();
    delete_system_color_brushes();
    s_started = false;
    gdi::stop();
    kernel::stop();
}

}  // namespace user
