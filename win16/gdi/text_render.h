// Measuring and drawing runs of ANSI text with a device context's font.
#pragma once

#include "dc.h"
#include "fonts.h"
#include "painter.h"

namespace gdi {

// The face of the font selected into the device context; null when no font can be drawn.
FontFace* selected_face(DeviceContext& dc);
bool selected_underline(const DeviceContext& dc);
bool selected_strikeout(const DeviceContext& dc);
int text_width(FontFace& face, const char* text, int count);
// Draws the glyphs of a run from a device position on the baseline, in the text colour.
void draw_glyphs(DeviceContext& dc, Painter& painter, FontFace& face, int x, int baseline,
                 const char* text, int count);
// Draws a run as TextOut does at a device position of its cell's top-left corner: the
// background box when opaque, the glyphs, then underline and strikeout.
void draw_text_run(DeviceContext& dc, Painter& painter, FontFace& face, int x, int top,
                   const char* text, int count);
// The row (as an offset from the baseline) and thickness of an underline.
int underline_offset(const FontMetrics& metrics);

}  // namespace gdi
