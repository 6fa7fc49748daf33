// What USER needs from GDI to give windows their pixels: framebuffers in the display driver's
// format, device contexts onto them with an origin and a visible region, the driver's screen
// size, and the counts that tests assert on. Not part of the API.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "win16/types.h"

namespace gdi {

struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A framebuffer's pixels as the display shows them: 0x00RRGGBB, pitch in pixels.
struct DisplayPixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
};

enum class DriverKind { TrueColor, Palette256, Vga16 };

// The dots per inch of the screen when nothing else is known, and of the VGA driver's 640 x 480,
// which is shown enlarged as a whole.
constexpr int STANDARD_DPI = 96;

// Chooses the driver ("vga.drv", "svga256.drv", anything else true colour) for a display of
// the given size and dots per inch and starts GDI. Call once, after kernel::start.
void start(DriverKind driver, int display_width, int display_height, int dpi = STANDARD_DPI);
void stop();
// The driver named by [boot] display.drv of system.ini, overridden by $VORNELIX_DISPLAY.
DriverKind configured_driver();
DriverKind driver();
int screen_width();
int screen_height();
// LOGPIXELSX and LOGPIXELSY of the screen: the stock fonts are made at that size.
int screen_dpi();

// Pixels of one surface in the driver's format.
class Framebuffer {
public:
    virtual ~Framebuffer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void resize(int width, int height) = 0;
    // Converts a part to 0x00RRGGBB through the driver's current colours.
    virtual void to_xrgb(const IntRect& area, uint32_t* out, int pitch) const = 0;
    // The whole framebuffer as the display shows it, for presenting: the true-colour driver's
    // own pixels, or a copy that the indexed drivers keep for the framebuffer's life and convert
    // into only where something was drawn (or the colours changed) since the last call. Valid
    // until the next drawing or resize.
    virtual DisplayPixels display_pixels() = 0;
    // Saves and restores a part's pixels, for CS_SAVEBITS.
    virtual std::vector<uint8_t> save(const IntRect& area) const = 0;
    virtual void restore(const IntRect& area, const std::vector<uint8_t>& pixels) = 0;
    // The part drawn since the last take_dirty; empty when nothing was drawn.
    virtual IntRect take_dirty() = 0;
    // When everything drawn since the last take_dirty was filled with one colour over a
    // rectangle that holds the dirty part (a window cleared): that colour as the display shows
    // it, 0x00RRGGBB. Empty otherwise, and when nothing was drawn.
    virtual std::optional<uint32_t> dirty_colour() const = 0;
    // Counts every drawing operation, so that USER can tell whether a saved area was drawn over:
    // the value grows when the bounds of what an operation drew meet the area asked about. A
    // window beneath a dialog that draws around it counts; one whose drawing the dialog hides
    // altogether does not, as with the bounds that Windows keeps for its saved bits.
    virtual uint64_t draw_generation(const IntRect& area) const = 0;
};

std::unique_ptr<Framebuffer> create_framebuffer(int width, int height);

// A device context drawing on a framebuffer: logical (0, 0) at origin, drawing clipped to the
// visible rectangles (framebuffer coordinates).
HDC create_window_dc(Framebuffer* target, int origin_x, int origin_y,
                     const std::vector<IntRect>& visible);
void set_dc_visible(HDC dc, const std::vector<IntRect>& visible);
// A device context of the whole screen that draws nowhere: capabilities and escapes.
HDC create_screen_dc();
void destroy_window_dc(HDC dc);

// Called when a palette realisation changed the system palette (256-colour driver), so that
// USER can send WM_PALETTECHANGED; the argument is the realising device context.
void on_system_palette_changed(std::function<void(HDC)> callback);

// Live counts, for tests that check that an operation released all it took.
int live_object_count();
int live_dc_count();

}  // namespace gdi
