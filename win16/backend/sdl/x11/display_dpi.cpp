// Xft.dpi and the X screen's millimetres, read over a connection of our own.
#include "x11/display_dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sdl_backend {
namespace {

constexpr int DEFAULT_DPI = 96;
// Beyond these a value is a mistake of the desktop (a screen reporting 1 mm), not a display.
constexpr double LOWEST_DPI = 24;
constexpr double HIGHEST_DPI = 960;

std::optional<int> usable(double dpi)
{
    // The range is tested before rounding, and both bounds count as usable: 24 passes, 23.9 does
    // not. NaN needs the explicit test because it compares false with both bounds and would
    // otherwise reach lround.
    if (!std::isfinite(dpi) || dpi < LOWEST_DPI || dpi > HIGHEST_DPI) return std::nullopt;
    return static_cast<int>(std::lround(dpi));
}

std::optional<int> parsed_dpi(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    while (end != start && (*end == ' ' || *end == '\t')) ++end;
    // With no number at the start, strtod leaves end at start. Blanks after the number have been
    // skipped, so "120 " gives 120, while "120dpi" stops at the d and tells nothing.
    if (end == start || *end != '\0') return std::nullopt;
    return usable(value);
}

std::optional<std::string> xft_dpi_resource(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return std::nullopt;
    std::optional<std::string> text;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        text = std::string(value.addr, strnlen(value.addr, value.size));
    // text holds its own copy by now; value.addr points into the database and goes with it.
    XrmDestroyDatabase(database);
    return text;
}

}  // namespace

int display_dpi_of(const std::optional<std::string>& xft_dpi, int width_pixels, int width_mm)
{
    if (xft_dpi) {
        // A text that is set but unusable, such as "0", falls through to the millimetres instead
        // of ending the choice.
        if (std::optional<int> dpi = parsed_dpi(*xft_dpi)) return *dpi;
    }
    if (width_pixels > 0 && width_mm > 0) {
        // 25.4 mm make an inch: 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
        if (std::optional<int> dpi = usable(width_pixels * 25.4 / width_mm)) return *dpi;
    }
    return DEFAULT_DPI;
}

int x_display_dpi()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return DEFAULT_DPI;
    const int screen = DefaultScreen(display);
    const int dpi = display_dpi_of(xft_dpi_resource(display), DisplayWidth(display, screen),
                                   DisplayWidthMM(display, screen));
    XCloseDisplay(display);
    return dpi;
}

}  // namespace sdl_backend
