/*
 * A font pattern is resolved to a file by fontconfig, and FreeType opens that file and renders its
 * glyphs one at a time. Drawing walks a pen along the baseline and blends each glyph pixel onto
 * the canvas, with the glyph's grey level or bit as coverage and the paint as colour. Loading a
 * character overwrites the face's single glyph slot, so a glyph is used up before the next is
 * loaded, and even the const methods change the shared face.
 */
#include "font_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace art {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes before the library it belongs to. The null checks matter when the Font
    // constructor throws halfway: this destructor still runs and frees what was opened.
    ~Face()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

std::string find_font_file(const std::string& pattern_text)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text.c_str()));
    // Both substitutions must come before the match: they add the configured aliases and the
    // defaults that the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (path.empty()) throw std::runtime_error("no font matches " + pattern_text);
    return path;
}

}  // namespace

Font::Font(const std::string& pattern, double pixel_size, bool crisp)
    : m_face(std::make_unique<Face>()), m_crisp(crisp)
{
    const std::string path = find_font_file(pattern);
    if (FT_Init_FreeType(&m_face->library) ||
        FT_New_Face(m_face->library, path.c_str(), 0, &m_face->face))
        throw std::runtime_error("cannot open font " + path);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(std::lround(pixel_size)));
}

// Defined here because the unique_ptr needs the complete Face to delete it, and the header just
// declares that type.
Font::~Font() = default;

int Font::ascent() const
{
    // FreeType's metrics are in 64ths of a pixel, so the shift by 6 gives whole pixels: 832
    // becomes 13.
    return static_cast<int>(m_face->face->size->metrics.ascender >> 6);
}

int Font::width(const std::string& text) const
{
    int x = 0;
    // Each byte is taken as one character code, unsigned so that codes above 127 do not turn
    // negative. Characters that fail to load add no width, and draw skips them too.
    for (unsigned char c : text) {
        if (FT_Load_Char(m_face->face, c, FT_LOAD_DEFAULT) == 0)
            x += static_cast<int>(m_face->face->glyph->advance.x >> 6);
    }
    return x;
}

int Font::draw(Canvas& canvas, const std::string& text, int x, int y, const Paint& paint) const
{
    const FT_Int32 flags =
        m_crisp ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME : FT_LOAD_RENDER;
    for (unsigned char c : text) {
        if (FT_Load_Char(m_face->face, c, flags)) continue;
        const FT_GlyphSlot glyph = m_face->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // Rows are pitch bytes apart, which need not equal the width: one-bit rows pack eight
            // pixels into a byte.
            const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // One-bit glyphs keep the leftmost pixel in the highest bit: column 10 is in byte
                // 1, shifted down by 5.
                const double coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                            ? ((line[column / 8] >> (7 - column % 8)) & 1)
                                            : line[column] / 255.0;
                // bitmap_top counts upwards from the baseline while canvas rows count downwards,
                // so it is subtracted: with y = 20 and a top of 9 the first row lands on 11.
                const int px = x + glyph->bitmap_left + static_cast<int>(column);
                const int py = y - glyph->bitmap_top + static_cast<int>(row);
                if (coverage > 0) canvas.blend(px, py, paint(px, py), coverage);
            }
        }
        x += static_cast<int>(glyph->advance.x >> 6);
    }
    return x;
}

int Font::draw(Canvas& canvas, const std::string& text, int x, int y, uint32_t colour) const
{
    return draw(canvas, text, x, y, [colour](int, int) { return colour; });
}

void release_fonts()
{
    FcFini();
}

}  // namespace art
