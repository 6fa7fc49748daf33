// DrawText: formatted text in a rectangle, with line and word breaks, alignment, tabs and
// the & prefix that underlines a mnemonic.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "colors.h"
#include "mapping.h"
#include "text_render.h"

using namespace gdi;

namespace {

constexpr int DEFAULT_TAB_CHARS = 8;

// One line as shown: its characters and the position of the underlined mnemonic, if any.
struct Line {
    std::string text;
    int mnemonic = -1;
};

// Removes the prefix characters: "&&" shows one '&', "&x" shows x underlined.
Line strip_prefixes(const std::string& raw, bool prefix)
{
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (prefix && raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&') line.mnemonic = static_cast<int>(line.text.size());
        } else if (prefix && raw[i] == '&') {
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

class Layout {
public:
    Layout(FontFace& face, UINT format) : m_face(face), m_format(format)
    {
        int chars =
            (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : DEFAULT_TAB_CHARS;
        m_tab = std::max(1, chars) * std::max(1, face.metrics().average_width);
    }

    // The width of a shown line, with tabs expanded when asked.
    int width(const std::string& text) const
    {
        int x = 0;
        for (char c : text) x = advance(x, c);
        return x;
    }

    int advance(int x, char c) const
    {
        if (c == '\t' && (m_format & DT_EXPANDTABS)) return (x / m_tab + 1) * m_tab;
        return x + m_face.glyph(static_cast<uint8_t>(c)).advance;
    }

    // Breaks one paragraph into pieces (start, length) no wider than the given width: at the
    // last blank that fits, or inside a word that alone is too wide. Blanks at a break vanish.
    std::vector<std::pair<size_t, size_t>> wrap(const std::string& paragraph, int max_width) const
    {
        std::vector<std::pair<size_t, size_t>> pieces;
        size_t n = paragraph.size(), start = 0;
        while (true) {
            size_t end = start, last_blank = std::string::npos;
            int x = 0;
            while (end < n) {
                int next = advance(x, paragraph[end]);
                if (next > max_width && end > start && paragraph[end] != ' ') break;
                if (paragraph[end] == ' ') last_blank = end;
                x = next;
                ++end;
            }
            if (end == n) {
                pieces.emplace_back(start, n - start);
                break;
            }
            if (last_blank != std::string::npos) {
                pieces.emplace_back(start, last_blank - start);
                start = last_blank + 1;
            } else {
                pieces.emplace_back(start, end - start);
                start = end;
            }
            while (start < n && paragraph[start] == ' ') ++start;
            if (start == n) break;
        }
        return pieces;
    }

private:
    FontFace& m_face;
    UINT m_format;
    int m_tab;
};

std::vector<std::string> split_paragraphs(const std::string& text, bool single_line)
{
    std::vector<std::string> paragraphs;
    if (single_line) {
        std::string line;
        for (char c : text)
            if (c != '\r' && c != '\n') line += c;
        paragraphs.push_back(line);
        return paragraphs;
    }
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            paragraphs.push_back(current);
            current.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += text[i];
        }
    }
    paragraphs.push_back(current);
    return paragraphs;
}

// Draws a line's characters, with tabs as gaps, and underlines the mnemonic.
void draw_line(DeviceContext& dc, Painter& painter, FontFace& face, const Layout& layout,
               const Line& line, int x, int top)
{
    const FontMetrics& m = face.metrics();
    int width = layout.width(line.text);
    if (dc.state.bk_mode == OPAQUE)
        painter.fill({x, top, x + width, top + m.height}, device_value(dc, dc.state.bk_color));
    int baseline = top + m.ascent;
    int pen = 0;
    for (size_t i = 0; i < line.text.size(); ++i) {
        char c = line.text[i];
        int next = layout.advance(pen, c);
        if (c != '\t') draw_glyphs(dc, painter, face, x + pen, baseline, &line.text[i], 1);
        if (static_cast<int>(i) == line.mnemonic) {
            int y = baseline + underline_offset(m);
            painter.fill({x + pen, y, x + next, y + 1}, device_value(dc, dc.state.text_color));
        }
        pen = next;
    }
}

}  // namespace

int16_t WINAPI DrawText(HDC handle, LPCSTR text, int16_t count, RECT* rect, UINT format)
{
    DeviceContext* dc = find_dc(handle);
    if (!dc || !rect || (!text && count != 0)) return 0;
    FontFace* face = selected_face(*dc);
    if (!face) return 0;
    std::string raw =
        text ? (count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count))) : "";
    const FontMetrics& m = face->metrics();
    int line_height = m.height + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);
    Layout layout(*face, format);
    bool single = (format & DT_SINGLELINE) != 0;
    IntRect box = to_device_rect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    int box_width = box.right - box.left;

    std::vector<Line> lines;
    for (const std::string& paragraph : split_paragraphs(raw, single)) {
        Line stripped = strip_prefixes(paragraph, (format & DT_NOPREFIX) == 0);
        if (!(format & DT_WORDBREAK) || single) {
            lines.push_back(stripped);
            continue;
        }
        for (auto [begin, length] : layout.wrap(stripped.text, box_width)) {
            Line line{stripped.text.substr(begin, length), -1};
            int at = stripped.mnemonic - static_cast<int>(begin);
            if (at >= 0 && at < static_cast<int>(length)) line.mnemonic = at;
            lines.push_back(line);
        }
    }

    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, layout.width(line.text));
    int total_height = line_height * static_cast<int>(lines.size());

    // The widest line sets the right edge also for text broken into several lines, as Windows
    // measures it: a message box is sized to its longest line, not to the width it offered.
    if (format & DT_CALCRECT) {
        POINT far_corner = to_logical(*dc, box.left + widest, box.top + total_height);
        rect->right = far_corner.x;
        rect->bottom = far_corner.y;
        return static_cast<int16_t>(total_height);
    }

    int top = box.top;
    if (single && (format & DT_VCENTER))
        top = box.top + (box.bottom - box.top - line_height) / 2;
    else if (single && (format & DT_BOTTOM))
        top = box.bottom - line_height;

    IntRect limit = (format & DT_NOCLIP) ? IntRect{-32768, -32768, 32767, 32767} : box;
    Painter painter(*dc, limit);
    for (const Line& line : lines) {
        int width = layout.width(line.text);
        int x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box_width - width) / 2;
        else if (format & DT_RIGHT)
            x = box.right - width;
        draw_line(*dc, painter, *face, layout, line, x, top);
        top += line_height;
    }
    return static_cast<int16_t>(total_height);
}
