// What each display driver reports about itself.
#include "dc.h"
#include "driver.h"

using namespace gdi;

namespace {

constexpr int16_t DT_RASDISPLAY = 1;
constexpr int16_t COMMON_RASTER_CAPS =
    RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT;

struct DriverCaps {
    int16_t bits_pixel;
    int16_t planes;
    int16_t num_colors;
    int16_t raster_caps;
    int16_t size_palette;
    int16_t num_reserved;
    int16_t color_res;
};

// The cases return directly and TrueColor breaks out to the shared return, so a kind without its
// own case would also report the true-colour values.
DriverCaps caps_of(DriverKind kind)
{
    switch (kind) {
        case DriverKind::Palette256:
            return {8,
                    1,
                    STATIC_COLORS,
                    COMMON_RASTER_CAPS | RC_PALETTE,
                    SYSTEM_PALETTE_SIZE,
                    STATIC_COLORS,
                    18};
        case DriverKind::Vga16:
            // One bit in each of four planes gives 2^4 = 16 colours. There is no palette to set,
            // so the palette fields are 0.
            return {1, 4, VGA_COLORS, COMMON_RASTER_CAPS, 0, 0, 0};
        case DriverKind::TrueColor:
            break;
    }
    // More colours than a signed 16-bit count holds: the largest positive value.
    return {32, 1, 32767, COMMON_RASTER_CAPS, 0, 0, 24};
}

}  // namespace

int16_t WINAPI GetDeviceCaps(HDC handle, int16_t index)
{
    // An unknown handle gives 0, the same answer as an unsupported index. The context is needed
    // only for this check: the values below come from the driver, so a memory context reports the
    // screen's figures too.
    if (!find_dc(handle)) return 0;
    const DriverState& driver = driver_state();
    DriverCaps caps = caps_of(driver.kind);
    switch (index) {
        case DRIVERVERSION:
            return 0x030A;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Millimetres from pixels at 25.4 mm an inch, scaled by ten to stay in integers: 640
            // pixels at 96 dpi give 162560 / 960 = 169. The dpi must not be 0.
            return static_cast<int16_t>(driver.width * 254 / (driver.dpi * 10));
        case VERTSIZE:
            return static_cast<int16_t>(driver.height * 254 / (driver.dpi * 10));
        case HORZRES:
            return static_cast<int16_t>(driver.width);
        case VERTRES:
            return static_cast<int16_t>(driver.height);
        case BITSPIXEL:
            return caps.bits_pixel;
        case PLANES:
            return caps.planes;
        case NUMBRUSHES:
            return -1;
        case NUMPENS:
            // Five pens a colour: 16 colours give 80, 20 give 100. The true-colour count times
            // five would overflow 16 bits, so it is reported as -1.
            return static_cast<int16_t>(caps.num_colors == 32767 ? -1 : caps.num_colors * 5);
        case NUMFONTS:
            return 0;
        case NUMCOLORS:
            return caps.num_colors;
        case RASTERCAPS:
            return caps.raster_caps;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return static_cast<int16_t>(driver.dpi);
        case SIZEPALETTE:
            return caps.size_palette;
        case NUMRESERVED:
            return caps.num_reserved;
        case COLORRES:
            return caps.color_res;
        default:
            return 0;
    }
}
