// The X11 calls behind the lock's cover: the composite overlay window, the screen's size and
// monitors through RandR, and the events that tell of a window coming above the lock.
#include "x11/cover.h"

#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xrandr.h>

#include "x11/native.h"

namespace sdl_backend::x11 {
namespace {

// The overlay window came with version 0.3 of the extension.
bool server_has_overlay(Display* display)
{
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    return XCompositeQueryExtension(display, &event_base, &error_base) &&
           XCompositeQueryVersion(display, &major, &minor) && (major > 0 || minor >= 3);
}

// The root's events that were selected before we watched, so that we take back only ours.
long s_root_mask_before = 0;
bool s_watching = false;

void add_to_mask(Display* display, Window window, long add, long remove)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return;
    }
    XSelectInput(display, window, (attributes.your_event_mask | add) & ~remove);
}

}  // namespace

bool has_overlay(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    return native.display != nullptr && server_has_overlay(native.display);
}

bool enter_overlay(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr || !server_has_overlay(native.display)) {
        return false;
    }
    Window overlay = XCompositeGetOverlayWindow(native.display, DefaultRootWindow(native.display));
    if (overlay == None) {
        return false;
    }
    XReparentWindow(native.display, native.window, overlay, 0, 0);
    XFlush(native.display);
    return true;
}

void leave_overlay(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return;
    }
    Window root = DefaultRootWindow(native.display);
    XReparentWindow(native.display, native.window, root, 0, 0);
    XCompositeReleaseOverlayWindow(native.display, root);
    XFlush(native.display);
}

backend::Rect whole_screen(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return {};
    }
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (XGetGeometry(native.display, DefaultRootWindow(native.display), &root, &x, &y, &width,
                     &height, &border, &depth) == 0) {
        return {};
    }
    return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

backend::Rect first_monitor(SDL_Window* window)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr) {
        return {};
    }
    int count = 0;
    XRRMonitorInfo* monitors =
        XRRGetMonitors(native.display, DefaultRootWindow(native.display), True, &count);
    if (monitors == nullptr || count <= 0) {
        if (monitors != nullptr) {
            XRRFreeMonitors(monitors);
        }
        return whole_screen(window);
    }
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        if (monitors[i].primary) {
            chosen = i;
            break;
        }
    }
    const XRRMonitorInfo& monitor = monitors[chosen];
    backend::Rect bounds{monitor.x, monitor.y, monitor.width, monitor.height};
    XRRFreeMonitors(monitors);
    return bounds;
}

void watch_stacking(SDL_Window* window, bool watch)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr || watch == s_watching) {
        return;
    }
    Window root = DefaultRootWindow(native.display);
    constexpr long ROOT_EVENTS = SubstructureNotifyMask | StructureNotifyMask;
    if (watch) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(native.display, root, &attributes) == 0) {
            return;
        }
        s_root_mask_before = attributes.your_event_mask;
        add_to_mask(native.display, root, ROOT_EVENTS, 0);
        add_to_mask(native.display, native.window, VisibilityChangeMask, 0);
    } else {
        add_to_mask(native.display, root, 0, ROOT_EVENTS & ~s_root_mask_before);
    }
    s_watching = watch;
    XFlush(native.display);
}

StackingNews news_of(const SDL_SysWMmsg& message, SDL_Window* window, unsigned long mapped_at)
{
    NativeWindow native = native_of(window);
    if (native.display == nullptr || message.subsystem != SDL_SYSWM_X11) {
        return StackingNews::Nothing;
    }
    const XEvent& event = message.msg.x11.event;
    Window root = DefaultRootWindow(native.display);
    switch (event.type) {
        case ConfigureNotify:
            if (event.xconfigure.window == root) {
                return StackingNews::ScreenResized;
            }
            return event.xconfigure.event == root && event.xconfigure.window != native.window
                       ? StackingNews::WindowAbove
                       : StackingNews::Nothing;
        case MapNotify:
            if (event.xmap.window == native.window) {
                return StackingNews::InputMayBeLost;
            }
            return event.xmap.event == root ? StackingNews::WindowAbove : StackingNews::Nothing;
        case EnterNotify:
            return event.xcrossing.window == native.window ? StackingNews::InputMayBeLost
                                                           : StackingNews::Nothing;
        case CirculateNotify:
            return event.xcirculate.event == root ? StackingNews::WindowAbove
                                                  : StackingNews::Nothing;
        // We unmap a window only once it no longer locks: an unmapping after our map is another
        // program's, one before it (ours, heard late) is not.
        case UnmapNotify:
            return event.xunmap.window == native.window && event.xunmap.serial >= mapped_at
                       ? StackingNews::WindowTaken
                       : StackingNews::Nothing;
        case DestroyNotify:
            return event.xdestroywindow.window == native.window ? StackingNews::WindowTaken
                                                                : StackingNews::Nothing;
        case VisibilityNotify:
            return event.xvisibility.window == native.window &&
                           event.xvisibility.state != VisibilityUnobscured
                       ? StackingNews::WindowAbove
                       : StackingNews::Nothing;
        default:
            return StackingNews::Nothing;
    }
}

}  // namespace sdl_backend::x11
