// Choosing the screen's dots per inch from the environment, win.ini and the display.
#include "system/screen_dpi.h"

#include <errno.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gdi/surface_dc.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Beyond these a scale is a slip of the keyboard, not a screen.
constexpr double SMALLEST_SCALE = 0.5;
constexpr double LARGEST_SCALE = 4;

// The scale a source names, when it names one; a bad one is told and left aside.
std::optional<int> dpi_of_scale(const std::string& text, const char* source)
{
    if (text.empty()) return std::nullopt;
    std::optional<double> scale = parse_scale(text);
    if (!scale) {
        std::fprintf(stderr, "%s: %s \"%s\" is not a scale (1, 1.25, 1.5, 2 or 3); it is ignored\n",
                     program_invocation_short_name, source, text.c_str());
        return std::nullopt;
    }
    return nearest_dpi_step(*scale * gdi::STANDARD_DPI);
}

std::string win_ini_scale()
{
    std::array<char, 64> value{};
    GetProfileString("Vornelix", "Scale", "", value.data(), static_cast<int16_t>(value.size()));
    return value.data();
}

}  // namespace

int nearest_dpi_step(double dpi)
{
    int nearest = DPI_STEPS.front();
    for (int step : DPI_STEPS) {
        if (std::fabs(step - dpi) < std::fabs(nearest - dpi)) nearest = step;
    }
    return nearest;
}

std::optional<double> parse_scale(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double scale = std::strtod(start, &end);
    if (end == start || *end != '\0' || !std::isfinite(scale)) return std::nullopt;
    if (scale < SMALLEST_SCALE || scale > LARGEST_SCALE) return std::nullopt;
    return scale;
}

int choose_screen_dpi(int display_dpi)
{
    const char* environment = std::getenv("VORNELIX_SCALE");
    if (std::optional<int> dpi = dpi_of_scale(environment ? environment : "", "VORNELIX_SCALE"))
        return *dpi;
    if (std::optional<int> dpi = dpi_of_scale(win_ini_scale(), "Scale= in [Vornelix] of win.ini"))
        return *dpi;
    return nearest_dpi_step(display_dpi);
}

}  // namespace user
