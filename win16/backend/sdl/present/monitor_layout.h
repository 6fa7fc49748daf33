// Where a full-screen surface's image stands on each monitor. The primary monitor shows the
// platform's screen as it always has (an emulated screen scaled up with square pixels); every
// other monitor shows the same image at the largest whole multiple of its size that fits,
// centred in black, so that its pixels stay sharp squares, and a monitor smaller than the screen
// shows it shrunk to the largest size of its proportions, with the nearest pixel as everywhere
// else, so that a part drawn alone matches the whole and a present costs little more than a
// copy. Parts of the X screen that no monitor shows are filled black. The pointer on any monitor
// points at the screen pixel that monitor shows there (or would show, were it not black).
#pragma once

#include <backend/backend.h>

#include <vector>

#include "present/screen_scale.h"

namespace sdl_backend {

// The screen on a monitor beside the primary one, for drawing and for the pointer alike.
ScreenScale scale_on_other_monitor(const backend::Rect& monitor, backend::Size screen);

// The parts of the area that none of the monitors covers, in bands from the top.
std::vector<backend::Rect> outside_monitors(const backend::Rect& area,
                                            const std::vector<backend::Rect>& monitors);

class MonitorLayout {
public:
    struct Monitor {
        backend::Rect place;  // on the desktop
        ScreenScale scale;    // where the screen stands on it
    };

    MonitorLayout() = default;
    // monitors: the primary first, as the monitor source lists them; screen: the platform's.
    MonitorLayout(const std::vector<backend::Rect>& monitors, backend::Size screen);

    // Every monitor, the primary first.
    const std::vector<Monitor>& monitors() const { return m_monitors; }
    const Monitor& primary() const { return m_monitors.front(); }
    // A point of the desktop as screen coordinates, through the monitor under it (the primary
    // one beside every monitor); points beside the screen there stay outside it.
    void to_screen(int desktop_x, int desktop_y, int& x, int& y) const;

private:
    std::vector<Monitor> m_monitors{Monitor{}};
};

}  // namespace sdl_backend
