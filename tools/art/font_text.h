// Text drawn with FreeType onto a canvas: the fonts are found through fontconfig by family and
// style, so the art tools need no font file of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "canvas.h"

namespace art {

// Gives the colour of a text pixel at canvas position (x, y): a plain colour or a gradient.
using Paint = std::function<uint32_t(int x, int y)>;

class Font {
public:
    // Finds the font nearest to the pattern ("DejaVu Serif:bold:italic") at a pixel height.
    // crisp renders one-bit glyphs, as the small lettering of the 1992 icons had.
    Font(const std::string& pattern, double pixel_size, bool crisp = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The advance width of the text in pixels.
    int width(const std::string& text) const;
    int ascent() const;
    // Draws text with its baseline starting at (x, y); returns the x after the last glyph.
    int draw(Canvas& canvas, const std::string& text, int x, int y, const Paint& paint) const;
    int draw(Canvas& canvas, const std::string& text, int x, int y, uint32_t colour) const;

private:
    struct Face;
    std::unique_ptr<Face> m_face;
    bool m_crisp;
};

// Frees what fontconfig keeps for the process once every Font is gone, so that a run of the
// tool leaves nothing behind (the sanitizer build checks that).
void release_fonts();

}  // namespace art
