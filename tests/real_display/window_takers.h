// X clients of the tests that take a locked screen's window away from its program: they unmap
// or destroy it, or have the server close the connection of the client that made it, as any
// other program of the session may.
#pragma once

#include <sys/types.h>

#include <string>

namespace real_display {

// The first viewable window inside the composite overlay window, where a locked screen stands;
// 0 when there is none.
unsigned long window_in_overlay(const std::string& display);

// Each makes its request on a connection of its own and waits until the server has done it;
// false when the display cannot be opened.
bool unmap_window(const std::string& display, unsigned long window);
bool destroy_window(const std::string& display, unsigned long window);
// XKillClient: the server closes the connection of the window's client, and its resources go.
bool kill_client_of(const std::string& display, unsigned long window);

// The process of the X server of a local display (":N"), asked of its socket; 0 when unknown.
pid_t server_process(const std::string& display);

}  // namespace real_display
