// What any other client of the X server may do to a locked screen's windows: unmap one, destroy
// one, have the server end the client that made it (XKillClient, as xkill does), or fight for
// the top of the stack with a window of its own.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace real_display {

enum class WindowAttack { Unmap, Destroy, KillClient };

// The topmost mapped window in the composite overlay window whose name is not the one given
// (the saver's window, beside the keeper's cover); 0 when there is none.
unsigned long top_overlay_window_but(const std::string& display, const std::string& name);

// Does it from a connection of its own; whether the server took the request.
bool attack_window(const std::string& display, unsigned long window, WindowAttack attack);

// A process showing an override-redirect window of the colour at the rectangle that raises
// itself every few milliseconds and at once whenever another window comes above it, as a
// window fighting a lock for the top would; until the process is ended.
pid_t start_window_fighting_for_the_top(const std::string& display, uint32_t colour, int x, int y,
                                        int width, int height);

}  // namespace real_display
