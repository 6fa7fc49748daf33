// The X server's monitors through RandR 1.5 and Xinerama, and the events that tell of their
// changes. A change of RandR 1.5's monitors (`xrandr --setmonitor`, `--delmonitor`) comes as a
// ConfigureNotify of the root window of the same size, not as a RandR screen change; a change of
// outputs and CRTCs as RandR's own events, with a ConfigureNotify where the screen's size changed.
#include "x11/monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace sdl_backend::x11 {
namespace {

bool same_place(const backend::Rect& a, const backend::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool same_list(const std::vector<backend::Rect>& a, const std::vector<backend::Rect>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_place);
}

backend::Rect cut_to(const backend::Rect& place, backend::Size screen)
{
    int left = std::max(place.x, 0);
    int top = std::max(place.y, 0);
    int right = std::min(place.x + place.width, screen.width);
    int bottom = std::min(place.y + place.height, screen.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Adds the place, cut to the screen, unless nothing of it is left or a monitor stands there.
void add_monitor(std::vector<backend::Rect>& list, const backend::Rect& place, backend::Size screen)
{
    backend::Rect cut = cut_to(place, screen);
    if (cut.width <= 0 || cut.height <= 0) {
        return;
    }
    auto here = [&](const backend::Rect& other) { return same_place(other, cut); };
    if (std::none_of(list.begin(), list.end(), here)) {
        list.push_back(cut);
    }
}

// RandR's monitors came with version 1.5; an older server would answer the request with an error.
bool has_randr_monitors(Display* display)
{
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    return XRRQueryExtension(display, &event_base, &error_base) &&
           XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5));
}

}  // namespace

std::vector<backend::Rect> monitors_of(const MonitorAnswers& answers)
{
    std::vector<backend::Rect> list;
    if (!answers.randr.empty()) {
        auto primary = std::find_if(answers.randr.begin(), answers.randr.end(),
                                    [](const RandrMonitor& monitor) { return monitor.primary; });
        if (primary != answers.randr.end()) {
            add_monitor(list, primary->place, answers.screen);
        }
        for (const RandrMonitor& monitor : answers.randr) {
            add_monitor(list, monitor.place, answers.screen);
        }
    }
    if (list.empty()) {
        for (const backend::Rect& head : answers.xinerama) {
            add_monitor(list, head, answers.screen);
        }
    }
    if (list.empty()) {
        list.push_back(
            {0, 0, std::max(answers.screen.width, 0), std::max(answers.screen.height, 0)});
    }
    return list;
}

std::vector<RandrMonitor> randr_monitors(Display* display)
{
    std::vector<RandrMonitor> monitors;
    if (display == nullptr || !has_randr_monitors(display)) {
        return monitors;
    }
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; info != nullptr && i < count; ++i) {
        monitors.push_back(
            {{info[i].x, info[i].y, info[i].width, info[i].height}, info[i].primary != 0});
    }
    if (info != nullptr) {
        XRRFreeMonitors(info);
    }
    return monitors;
}

std::vector<backend::Rect> xinerama_heads(Display* display)
{
    std::vector<backend::Rect> heads;
    int event_base = 0;
    int error_base = 0;
    if (display == nullptr || !XineramaQueryExtension(display, &event_base, &error_base) ||
        !XineramaIsActive(display)) {
        return heads;
    }
    int count = 0;
    XineramaScreenInfo* info = XineramaQueryScreens(display, &count);
    for (int i = 0; info != nullptr && i < count; ++i) {
        heads.push_back({info[i].x_org, info[i].y_org, info[i].width, info[i].height});
    }
    if (info != nullptr) {
        XFree(info);
    }
    return heads;
}

Monitors::Monitors(const char* display_name)
{
    m_display = XOpenDisplay(display_name);
    if (m_display == nullptr) {
        m_list = monitors_of({});
        return;
    }
    Window root = DefaultRootWindow(m_display);
    // The root's own events on this connection alone: SDL's and the lock's keep theirs.
    XSelectInput(m_display, root, StructureNotifyMask);
    int event_base = 0;
    int error_base = 0;
    if (XRRQueryExtension(m_display, &event_base, &error_base)) {
        XRRSelectInput(m_display, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask);
    }
    ask();
    // A change told while the server answered is in Xlib's queue, where no sleep would see it.
    take_changes();
}

Monitors::~Monitors()
{
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

int Monitors::fd() const
{
    return m_display != nullptr ? ConnectionNumber(m_display) : -1;
}

void Monitors::ask()
{
    MonitorAnswers answers;
    int screen = DefaultScreen(m_display);
    answers.screen = {DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
    answers.randr = randr_monitors(m_display);
    answers.xinerama = xinerama_heads(m_display);
    m_screen = answers.screen;
    m_list = monitors_of(answers);
}

bool Monitors::take_changes()
{
    if (m_display == nullptr) {
        return false;
    }
    backend::Size screen_before = m_screen;
    std::vector<backend::Rect> before = m_list;
    // What arrives while the server is asked again is taken in the next round, since the
    // connection no longer shows it to a sleep.
    while (XPending(m_display) > 0) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            // Xlib's idea of the screen's size follows both kinds of event.
            XRRUpdateConfiguration(&event);
        }
        ask();
    }
    return screen_before.width != m_screen.width || screen_before.height != m_screen.height ||
           !same_list(before, m_list);
}

}  // namespace sdl_backend::x11
