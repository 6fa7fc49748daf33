// The X11 calls behind the lock's cover: the composite overlay window, and the events that tell
// of a window coming above the lock.
#include "x11/cover.h"

#include <X11/extensions/Xcomposite.h>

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
        // A child of the root moved in the stacking; the root's own size is the monitor
        // source's to follow.
        case ConfigureNotify:
            return event.xconfigure.event == root && event.xconfigure.window != root &&
                           event.xconfigure.window != native.window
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
