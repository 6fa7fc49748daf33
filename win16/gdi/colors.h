// Colour matching: a COLORREF (plain, PALETTEINDEX or PALETTERGB) turned into a pixel value of a
// device context's format, and pixel values turned back into colours.
#pragma once

#include <cstdint>

#include "dc.h"
#include "surface.h"

namespace gdi {

// The pixel format a device context draws in (the screen's for the information context).
PixelFormat format_of(const DeviceContext& dc);
uint32_t device_value(const DeviceContext& dc, COLORREF color);
// The pixel value of an XRGB colour from a picture (a DIB's colour table, a bitmap being
// converted): matched through the selected palette on the 256-colour driver.
uint32_t picture_value(const DeviceContext& dc, uint32_t xrgb);
uint32_t xrgb_of_value(PixelFormat format, uint32_t value);

// The palette selected into the device context (the default palette when none is).
Palette& selected_palette(const DeviceContext& dc);
// The system palette index that an entry of a palette is shown with.
int system_index_of_entry(const Palette& palette, int entry);

}  // namespace gdi
