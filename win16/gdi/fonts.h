// Fonts drawn through FreeType and found through fontconfig: a logical font's face, size and
// weight resolved to a scalable font, with its metrics and monochrome hinted glyphs of the ANSI
// character set (Windows-1252), as the bitmap fonts of the time looked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace gdi {

struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen position to the bitmap's first column
    int top = 0;   // from the baseline up to the bitmap's first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;  // one byte per pixel, 0 or 1, rows of width
};

struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int average_width = 0;
    int max_width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixed_pitch = false;
    BYTE family = FF_SWISS;
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const FontMetrics& metrics() const = 0;
    virtual const Glyph& glyph(uint8_t ansi) = 0;
};

// The face that draws a logical font; shared between fonts that resolve alike. Null only when
// no scalable font at all can be found.
std::shared_ptr<FontFace> resolve_font(const LOGFONT& font);
// The family that stands in for a face name of the time ("Helv", "MS Sans Serif", "System").
std::string substitute_family(const char* face_name, BYTE pitch_and_family);

}  // namespace gdi
