// Which display driver the platform uses: system.ini names it, the environment overrides it.
#include <strings.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "gdi/surface_dc.h"
#include "win16/kernel.h"

namespace gdi {

namespace {

// Leaves kind untouched and returns false when the variable is unset or holds an unknown word, so
// a mistyped value falls through to system.ini instead of forcing a driver.
bool from_environment(DriverKind& kind)
{
    const char* value = std::getenv("VORNELIX_DISPLAY");
    if (!value) return false;
    if (strcasecmp(value, "truecolor") == 0)
        kind = DriverKind::TrueColor;
    else if (strcasecmp(value, "256") == 0)
        kind = DriverKind::Palette256;
    else if (strcasecmp(value, "vga") == 0)
        kind = DriverKind::Vga16;
    else
        return false;
    return true;
}

}  // namespace

DriverKind configured_driver()
{
    DriverKind kind = DriverKind::TrueColor;
    if (from_environment(kind)) return kind;
    std::array<char, 64> name{};
    GetPrivateProfileString("boot", "display.drv", "", name.data(),
                            static_cast<int16_t>(name.size()), "system.ini");
    // The comparison ignores case, so VGA.DRV gives Vga16 as well. A name that matches neither
    // driver ends as true colour.
    if (strcasecmp(name.data(), "vga.drv") == 0) return DriverKind::Vga16;
    if (strcasecmp(name.data(), "svga256.drv") == 0) return DriverKind::Palette256;
    return DriverKind::TrueColor;
}

}  // namespace gdi
