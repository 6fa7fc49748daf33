// Kept apart from the tests: Xlib's macros would clash with the backend's names.
#include "window_takers.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace real_display {
namespace {

bool request(const std::string& display_name, const std::function<void(Display*)>& made)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return false;
    }
    made(display);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace

unsigned long window_in_overlay(const std::string& display_name)
{
    unsigned long found = 0;
    request(display_name, [&](Display* display) {
        Window root = DefaultRootWindow(display);
        Window overlay = XCompositeGetOverlayWindow(display, root);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (overlay != None && XQueryTree(display, overlay, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        XCompositeReleaseOverlayWindow(display, DefaultRootWindow(display));
    });
    return found;
}

bool unmap_window(const std::string& display, unsigned long window)
{
    return request(display, [&](Display* d) { XUnmapWindow(d, window); });
}

bool destroy_window(const std::string& display, unsigned long window)
{
    return request(display, [&](Display* d) { XDestroyWindow(d, window); });
}

bool kill_client_of(const std::string& display, unsigned long window)
{
    return request(display, [&](Display* d) { XKillClient(d, window); });
}

pid_t server_process(const std::string& display)
{
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (display.empty() || path.size() >= sizeof address.sun_path) {
        return 0;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool asked =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return asked ? peer.pid : 0;
}

}  // namespace real_display
