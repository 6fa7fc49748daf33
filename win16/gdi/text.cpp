// Fonts, text metrics and extents, and TextOut.
#include <cstring>

#include "colors.h"
#include "driver.h"
#include "mapping.h"
#include "text_render.h"

namespace gdi {

// Creates fonts, measures runs of text and draws them glyph by glyph through a Painter. A font
// starts as a bare LOGFONT; its face is resolved the first time it is needed and then kept in the
// Font object, and a handle that is not a font falls back to the system font. Measuring and
// drawing share that face, so TextOut aligns by the same width that GetTextExtent reports. TextOut
// turns a logical point into the device position of the cell's top-left corner, from which the run
// is painted.
FontFace* selected_face(DeviceContext& dc)
{
    Font* font = find<Font>(dc.state.font, ObjectKind::Font);
    if (!font) font = find<Font>(GetStockObject(SYSTEM_FONT), ObjectKind::Font);
    if (!font->face) font->face = resolve_font(font->logfont);
    return font->face.get();
}

bool selected_underline(const DeviceContext& dc)
{
    Font* font = find<Font>(dc.state.font, ObjectKind::Font);
    return font && font->logfont.lfUnderline != 0;
}

bool selected_strikeout(const DeviceContext& dc)
{
    Font* font = find<Font>(dc.state.font, ObjectKind::Font);
    return font && font->logfont.lfStrikeOut != 0;
}

// Sums the advances, not the inked widths, so a run measures exactly as far as draw_glyphs moves
// along. The cast to uint8_t keeps characters from 0x80 up as 128 to 255 where char is signed.
int text_width(FontFace& face, const char* text, int count)
{
    int width = 0;
    for (int i = 0; i < count; ++i) width += face.glyph(static_cast<uint8_t>(text[i])).advance;
    return width;
}

int underline_offset(const FontMetrics& metrics)
{
    // A descent of 5 gives 2 rows below the baseline; small descents give 1, so the line does not
    // fall on the baseline itself.
    return metrics.descent > 2 ? metrics.descent / 2 : 1;
}

void draw_glyphs(DeviceContext& dc, Painter& painter, FontFace& face, int x, int baseline,
                 const char* text, int count)
{
    uint32_t value = device_value(dc, dc.state.text_color);
    for (int i = 0; i < count; ++i) {
        const Glyph& g = face.glyph(static_cast<uint8_t>(text[i]));
        // The glyph's top counts upwards from the baseline, so it is subtracted: baseline 20 and
        // top 9 start the glyph at row 11.
        int left = x + g.left, top = baseline - g.top;
        for (int row = 0; row < g.height; ++row) {
            // The bitmap holds one byte per pixel, with rows g.width bytes apart.
            const uint8_t* bits = g.bits.data() + row * g.width;
            // Runs of set pixels are filled as one span.
            for (int col = 0; col < g.width;) {
                if (!bits[col]) {
                    ++col;
                    continue;
                }
                int start = col;
                while (col < g.width && bits[col]) ++col;
                painter.fill({left + start, top + row, left + col, top + row + 1}, value);
            }
        }
        x += g.advance;
    }
}

void draw_text_run(DeviceContext& dc, Painter& painter, FontFace& face, int x, int top,
                   const char* text, int count)
{
    const FontMetrics& m = face.metrics();
    int width = text_width(face, text, count);
    // The box must come first, or it would cover the glyphs. It spans the sum of the advances and
    // the full cell height.
    if (dc.state.bk_mode == OPAQUE)
        painter.fill({x, top, x + width, top + m.height}, device_value(dc, dc.state.bk_color));
    int baseline = top + m.ascent;
    draw_glyphs(dc, painter, face, x, baseline, text, count);
    uint32_t value = device_value(dc, dc.state.text_color);
    int thickness = m.height >= 24 ? 2 : 1;
    if (selected_underline(dc)) {
        int y = baseline + underline_offset(m);
        painter.fill({x, y, x + width, y + thickness}, value);
    }
    if (selected_strikeout(dc)) {
        // An ascent of 13 puts the strikeout 4 rows above the baseline.
        int y = baseline - m.ascent / 3;
        painter.fill({x, y, x + width, y + thickness}, value);
    }
}

}  // namespace gdi

using namespace gdi;

HFONT WINAPI CreateFontIndirect(const LOGFONT* logfont)
{
    if (!logfont) return 0;
    auto font = std::make_unique<Font>();
    font->logfont = *logfont;
    // The caller's name may fill the whole array, so the copy's last byte is forced to zero.
    font->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return add_object(std::move(font));
}

HFONT WINAPI CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                        int16_t weight, BYTE italic, BYTE underline, BYTE strike_out, BYTE char_set,
                        BYTE out_precision, BYTE clip_precision, BYTE quality,
                        BYTE pitch_and_family, LPCSTR face_name)
{
    // The values are positional and must follow the field order of LOGFONT. The empty braces zero
    // the face name, so the bounded strncpy below leaves a terminator.
    LOGFONT logfont{height,         width,     escapement,       orientation, weight,
                    italic,         underline, strike_out,       char_set,    out_precision,
                    clip_precision, quality,   pitch_and_family, {}};
    if (face_name) std::strncpy(logfont.lfFaceName, face_name, LF_FACESIZE - 1);
    return CreateFontIndirect(&logfont);
}

BOOL WINAPI GetTextMetrics(HDC handle, TEXTMETRIC* metrics)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || !metrics) return FALSE;
    FontFace* face = selected_face(*dc);
    if (!face) return FALSE;
    const FontMetrics& m = face->metrics();
    // Filled locally and copied out at the end; the failure paths above leave the caller's
    // structure untouched.
    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<int16_t>(m.height);
    tm.tmAscent = static_cast<int16_t>(m.ascent);
    tm.tmDescent = static_cast<int16_t>(m.descent);
    tm.tmInternalLeading = static_cast<int16_t>(m.internal_leading);
    tm.tmExternalLeading = static_cast<int16_t>(m.external_leading);
    tm.tmAveCharWidth = static_cast<int16_t>(m.average_width);
    tm.tmMaxCharWidth = static_cast<int16_t>(m.max_width);
    tm.tmWeight = static_cast<int16_t>(m.weight);
    tm.tmItalic = m.italic ? 1 : 0;
    tm.tmUnderlined = selected_underline(*dc) ? 1 : 0;
    tm.tmStruckOut = selected_strikeout(*dc) ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x7F;
    tm.tmBreakChar = 0x20;
    // The low bit set means a variable pitch, as the field has always been defined.
    tm.tmPitchAndFamily = static_cast<BYTE>(m.family | (m.fixed_pitch ? 0 : 1));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = static_cast<int16_t>(driver_state().dpi);
    tm.tmDigitizedAspectY = static_cast<int16_t>(driver_state().dpi);
    *metrics = tm;
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC handle, LPCSTR text, int16_t count)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || (!text && count > 0)) return 0;
    FontFace* face = selected_face(*dc);
    if (!face) return 0;
    // An empty run has width 0 but still reports the cell height in the high word.
    int width = count > 0 ? text_width(*face, text, count) : 0;
    return static_cast<DWORD>(MAKELONG(width, face->metrics().height));
}

BOOL WINAPI TextOut(HDC handle, int16_t x, int16_t y, LPCSTR text, int16_t count)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || (!text && count > 0)) return FALSE;
    FontFace* face = selected_face(*dc);
    if (!face) return FALSE;
    // Nothing to draw counts as success and leaves the current position alone.
    if (count <= 0) return TRUE;
    UINT align = dc->state.text_align;
    POINT origin = (align & TA_UPDATECP) ? dc->state.position : POINT{x, y};
    POINT p = to_device(*dc, origin.x, origin.y);
    const FontMetrics& m = face->metrics();
    int width = text_width(*face, text, count);
    int left = p.x, top = p.y;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the combined
    // values are compared in full first. For a width of 50 at x 100, centring starts at 75 and
    // right alignment at 50.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= m.ascent;
    else if (align & TA_BOTTOM)
        top -= m.height;
    Painter painter(*dc);
    draw_text_run(*dc, painter, *face, left, top, text, count);
    if (align & TA_UPDATECP) {
        // The position is kept in logical units, so the device result is converted back. It uses
        // p.y, not top, so vertical alignment does not make successive runs drift.
        POINT end = to_logical(*dc, (align & TA_RIGHT) ? left : left + width, p.y);
        dc->state.position = end;
    }
    return TRUE;
}
