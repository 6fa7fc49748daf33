/*
 * Turns a logical font into a face whose glyphs are one-bit bitmaps. resolve_font maps the face
 * name to a family, has Fontconfig pick a file for it, opens the file with FreeType and wraps it
 * in a FreeTypeFace, which renders each character once and keeps it. Bold and italic are
 * synthesised only where the chosen file lacks them. File matches and finished faces are cached
 * for the whole process without locks, so calls must not run concurrently. Faces are shared
 * pointers, so one in use outlives its removal from the cache.
 */
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "driver.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNELIX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORNELIX_ASAN 1
#endif

#ifdef VORNELIX_ASAN
// Fontconfig loses a few bytes while it parses its configuration, once a process; every
// program that draws text would otherwise fail its leak check for it.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak sanitizer calls this hook by name and ignores leaks whose stack has a frame
    // matching the pattern.
    return "leak:libfontconfig.so\n";
}
#endif

namespace gdi {

namespace {

// Windows-1252 characters 0x80..0x9F; the rest of the set is Latin-1.
constexpr std::array<uint16_t, 32> CP1252_HIGH = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

// The cell height at 96 dpi of a logical font whose height is 0.
constexpr int DEFAULT_CELL_HEIGHT = 16;

struct Substitute {
    const char* face;
    const char* family;
    bool bold;
};

// Names are compared without regard to case. The bold flag counts only when the logical font
// leaves its weight at 0; an explicit weight wins.
constexpr std::array<Substitute, 12> SUBSTITUTES = {{
    {"Helv", "Liberation Sans", false},
    {"MS Sans Serif", "Liberation Sans", false},
    {"Helvetica", "Liberation Sans", false},
    {"Arial", "Liberation Sans", false},
    {"System", "Liberation Sans", true},
    {"Tms Rmn", "Liberation Serif", false},
    {"MS Serif", "Liberation Serif", false},
    {"Times New Roman", "Liberation Serif", false},
    {"Courier", "Liberation Mono", false},
    {"Courier New", "Liberation Mono", false},
    {"Fixedsys", "Liberation Mono", true},
    {"Terminal", "Liberation Mono", false},
}};

uint32_t unicode_of(uint8_t ansi)
{
    // 0x80 becomes 0x20AC, while 0xE9 is its own code point. A result of 0 marks a position
    // without a character, which render() leaves empty.
    if (ansi >= 0x80 && ansi < 0xA0) return CP1252_HIGH[ansi - 0x80];
    return ansi;
}

FT_Library library()
{
    static FT_Library handle = [] {
        // Stays null if FreeType fails to start, which resolve_font checks. The library is never
        // closed, so cached faces can still be released at program exit.
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return handle;
}

// The index selects a face within a file that holds several, such as a font collection.
struct FontFile {
    std::string path;
    int index = 0;
    bool bold = false;  // the file itself is bold
    bool italic = false;
};

// Fontconfig returns the closest font it has, not necessarily the one asked for. The weight and
// slant are therefore read back from the match, so that the caller knows what still has to be
// synthesised.
std::optional<FontFile> find_file(const std::string& family, bool bold, bool italic, bool mono)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (mono) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    FontFile file;
    FcChar8* path = nullptr;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    // The path belongs to the matched pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &file.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // A demibold file already counts as bold, so it is not thickened again.
    file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    file.italic = slant != FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    if (file.path.empty()) return std::nullopt;
    return file;
}

// Fontconfig's answers, kept: a match takes long against the few fonts a program asks for.
std::optional<FontFile> match_file(const std::string& family, bool bold, bool italic, bool mono)
{
    using Key = std::tuple<std::string, bool, bool, bool>;
    // Failures are kept as well, as empty values, so a family without a match is not searched for
    // again.
    static std::map<Key, std::optional<FontFile>> matches;
    Key key{family, bold, italic, mono};
    auto it = matches.find(key);
    if (it == matches.end()) it = matches.emplace(key, find_file(family, bold, italic, mono)).first;
    return it->second;
}

// A FreeType face at one fixed size, with its metrics and glyphs. It owns the FT_Face from
// construction on and releases it when destroyed.
class FreeTypeFace : public FontFace {
public:
    FreeTypeFace(FT_Face face, const LOGFONT& font, bool embolden, bool slant)
        : m_face(face), m_embolden(embolden), m_slant(slant)
    {
        // The size must be set before anything is measured: the metrics depend on it, and glyphs
        // rendered below stay cached for good.
        set_size(font.lfHeight);
        const FT_Size_Metrics& sm = m_face->size->metrics;
        // FreeType gives these in 64ths of a pixel. Adding 63 rounds up so that no part of the
        // cell is cut off: 928 (14.5 pixels) becomes 15. The descender is negative below the
        // baseline, hence the sign change.
        m_metrics.ascent = static_cast<int>((sm.ascender + 63) / 64);
        m_metrics.descent = static_cast<int>((-sm.descender + 63) / 64);
        m_metrics.height = m_metrics.ascent + m_metrics.descent;
        // The part of the cell beyond the em size: an ascent of 15 and a descent of 4 at 16 pixels
        // per em leave 3.
        m_metrics.internal_leading = std::max(0, m_metrics.height - static_cast<int>(sm.y_ppem));
        m_metrics.external_leading = 0;
        m_metrics.weight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
        m_metrics.italic = font.lfItalic != 0;
        m_metrics.fixed_pitch = FT_IS_FIXED_WIDTH(m_face) != 0;
        m_metrics.family = m_metrics.fixed_pitch ? 0x30 : FF_SWISS;
        int total = 0, widest = 0;
        // Averages the 52 letters of both cases; c - 32 is the capital of c. Adding 26 below
        // rounds to nearest, so a total of 390 (7.5 each) gives 8.
        for (int c = 'a'; c <= 'z'; ++c)
            total += glyph(static_cast<uint8_t>(c)).advance +
                     glyph(static_cast<uint8_t>(c - 32)).advance;
        // This renders every character from 0x20 up, so making a face is costly and later glyph()
        // calls for them come from the cache.
        for (int c = 0x20; c <= 0xFF; ++c)
            widest = std::max(widest, glyph(static_cast<uint8_t>(c)).advance);
        m_metrics.average_width = (total + 26) / 52;
        m_metrics.max_width = widest;
    }

    ~FreeTypeFace() override { FT_Done_Face(m_face); }

    const FontMetrics& metrics() const override { return m_metrics; }

    // Renders on first request. A filled slot is never replaced, so the returned reference stays
    // valid as long as the face does.
    const Glyph& glyph(uint8_t ansi) override
    {
        std::optional<Glyph>& slot = m_glyphs[ansi];
        if (!slot) slot = render(ansi);
        return *slot;
    }

private:
    void set_size(int16_t height)
    {
        int cell_units = m_face->ascender - m_face->descender;
        int ppem = 0;
        // A negative height is the em size itself. A positive one is the cell height, ascent plus
        // descent, and is scaled down to the em: a height of 16 with 2048 units per em and a cell
        // of 2355 units gives 13.9, so 14. If the font reports no usable cell, the height serves
        // as the em size.
        if (height < 0) {
            ppem = -height;
        } else {
            ppem = cell_units > 0 ? static_cast<int>(std::lround(static_cast<double>(height) *
                                                                 m_face->units_per_EM / cell_units))
                                  : height;
        }
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(std::max(ppem, 1)));
    }

    Glyph render(uint8_t ansi)
    {
        Glyph g;
        uint32_t code = unicode_of(ansi);
        // Control characters, tabs and line breaks among them, and undefined codes keep the
        // default glyph; drawing code has to handle tabs itself.
        if (code == 0 || code < 0x20) return g;
        if (FT_Load_Char(m_face, code, FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
        FT_GlyphSlot slot = m_face->glyph;
        // Both effects reshape the loaded outline, so they must come before rendering. Emboldening
        // also widens the advance, which is why that is read only afterwards.
        if (m_slant) FT_GlyphSlot_Oblique(slot);
        if (m_embolden) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
        g.advance = static_cast<int>((slot->advance.x + 32) / 64);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.bits.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            // Rows are pitch bytes apart, which can be more than the width needs. Pixels are
            // packed with the leftmost in the high bit: x = 10 is bit 5 of byte 1. They are
            // unpacked to one element a pixel.
            const uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            for (int x = 0; x < g.width; ++x)
                g.bits[y * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
        return g;
    }

    FT_Face m_face;
    bool m_embolden;
    bool m_slant;
    FontMetrics m_metrics;
    std::array<std::optional<Glyph>, 256> m_glyphs;
};

using FaceKey = std::tuple<std::string, int, int, bool, bool, bool>;

// Faces stay made, with their glyphs, for the next dialog that asks for the same font; a
// program that asks for very many sizes starts the collection again.
constexpr size_t MAX_CACHED_FACES = 64;

std::map<FaceKey, std::shared_ptr<FontFace>>& face_cache()
{
    static std::map<FaceKey, std::shared_ptr<FontFace>> cache;
    return cache;
}

}  // namespace

// The table comes first, then any other non-empty name is passed on as it is. Pitch and family
// bits decide only when there is no name.
std::string substitute_family(const char* face_name, BYTE pitch_and_family)
{
    for (const Substitute& s : SUBSTITUTES)
        if (face_name && strcasecmp(face_name, s.face) == 0) return s.family;
    if (face_name && face_name[0] != '\0') return face_name;
    if ((pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == 0x30)
        return "Liberation Mono";
    if ((pitch_and_family & 0xF0) == 0x10) return "Liberation Serif";
    return "Liberation Sans";
}

std::shared_ptr<FontFace> resolve_font(const LOGFONT& font)
{
    // The extra byte guarantees a terminator even when the name fills all LF_FACESIZE bytes.
    char face_name[LF_FACESIZE + 1] = {};
    std::memcpy(face_name, font.lfFaceName, LF_FACESIZE);
    bool bold = font.lfWeight >= 600;
    // "System" with weight 0 becomes bold, but with weight 400 it stays regular.
    for (const Substitute& s : SUBSTITUTES)
        if (strcasecmp(face_name, s.face) == 0 && s.bold && font.lfWeight == 0) bold = true;
    bool italic = font.lfItalic != 0;
    std::string family = substitute_family(face_name, font.lfPitchAndFamily);
    bool mono = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    std::optional<FontFile> file = match_file(family, bold, italic, mono);
    if (!file) file = match_file("Liberation Sans", bold, italic, false);
    if (!file) return nullptr;
    // A height of 0 asks for the default size, which grows with the screen's dots per inch.
    LOGFONT effective = font;
    // Rounded to nearest before the division cuts off: at 120 dpi, (16 * 120 + 48) / 96 gives 20.
    if (effective.lfHeight == 0)
        effective.lfHeight = static_cast<int16_t>(
            (DEFAULT_CELL_HEIGHT * driver_state().dpi + STANDARD_DPI / 2) / STANDARD_DPI);
    // Keyed by the file found rather than the name asked for, so "Helv" and "Arial" share one face
    // at the same size and style. The effective height is used, so height 0 and the equal explicit
    // height share as well.
    FaceKey key{file->path,
                file->index,
                effective.lfHeight,
                bold && !file->bold,
                italic && !file->italic,
                font.lfWeight >= 600};
    auto& cache = face_cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Drops only the cache's references; faces still held by callers live on.
    if (cache.size() >= MAX_CACHED_FACES) cache.clear();
    FT_Face face = nullptr;
    // A failure is not cached, so the next request tries to open the file again.
    if (!library() || FT_New_Face(library(), file->path.c_str(), file->index, &face) != 0)
        return nullptr;
    // Bold that came from the substitution table has weight 0 here; without this the metrics would
    // report a normal weight.
    if (bold && effective.lfWeight < 600) effective.lfWeight = FW_BOLD;
    auto resolved = std::make_shared<FreeTypeFace>(face, effective, bold && !file->bold,
                                                   italic && !file->italic);
    cache[key] = resolved;
    return resolved;
}

}  // namespace gdi
