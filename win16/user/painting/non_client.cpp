// Frames, captions and system-menu boxes: their sizes, hit-testing and drawing. The sizes are
// the system metrics; the lines are as thick as a border, and the system-menu box's bar is
// drawn at the screen's dots per inch.
#include "painting/non_client.h"

#include <algorithm>

#include "painting/device_contexts.h"
#include "system/scaled_look.h"

namespace user {

namespace {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. A test for any bit
// would give a caption to windows with a plain border.
bool has_caption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

// WS_EX_DLGMODALFRAME decides by itself. WS_DLGFRAME counts only without WS_BORDER, since the two
// together mean a caption.
bool has_dialog_frame(DWORD style, DWORD ex_style)
{
    return (ex_style & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER));
}

// The width of the outer frame: a dialog frame, a sizing frame, a border, or none.
int frame_width(DWORD style, DWORD ex_style)
{
    // The order matters: a dialog frame wins over a sizing frame, and the border comes last
    // because a window with a caption carries WS_BORDER as well.
    if (has_dialog_frame(style, ex_style)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

void fill(HDC dc, RECT r, int16_t colour)
{
    FillRect(dc, &r, GetSysColorBrush(colour));
}

// Rings of one colour, from the rectangle inwards, as many as there are lines.
void draw_rings(HDC dc, RECT& r, int lines, int16_t colour)
{
    for (int i = 0; i < lines; ++i) {
        FrameRect(dc, &r, GetSysColorBrush(colour));
        // The caller's rectangle itself shrinks, so the next call goes on inside the rings already
        // drawn; draw_frame_band depends on this.
        InflateRect(&r, -1, -1);
    }
}

// The frame band: a black line outside, the band in the frame's colour, a black line inside.
void draw_frame_band(HDC dc, RECT outer, int width, int16_t colour)
{
    const int lw = line_width();
    // A frame no thicker than a line is all black; the minimum keeps it from spilling inwards.
    draw_rings(dc, outer, std::min(width, lw), COLOR_WINDOWFRAME);
    if (width <= lw) return;
    // With a width of 4 and a line of 1 this draws 4 - 2 = 2 rings, leaving one for the inner
    // black line.
    draw_rings(dc, outer, width - 2 * lw, colour);
    draw_rings(dc, outer, lw, COLOR_WINDOWFRAME);
}

// Painted from back to front: face, dividing line at the right edge, shadow, then the bar over the
// shadow.
void draw_system_menu_box(HDC dc, const RECT& box)
{
    const int16_t lw = line_width();
    fill(dc, box, COLOR_BTNFACE);
    RECT edge{int16_t(box.right - lw), box.top, box.right, box.bottom};
    fill(dc, edge, COLOR_WINDOWFRAME);
    int16_t middle = int16_t((box.top + box.bottom) / 2);
    // With scaled(n) equal to n and a box of {0, 0, 20, 18}, middle is 9, the shadow {4, 8, 17,
    // 11} and the bar {3, 7, 16, 10}. Only a strip of shadow stays visible at the right and below.
    RECT shadow{int16_t(box.left + scaled(4)), int16_t(middle - scaled(1)),
                int16_t(box.right - scaled(3)), int16_t(middle + scaled(2))};
    fill(dc, shadow, COLOR_BTNSHADOW);
    RECT bar{int16_t(box.left + scaled(3)), int16_t(middle - scaled(2)),
             int16_t(box.right - scaled(4)), int16_t(middle + scaled(1))};
    fill(dc, bar, COLOR_BTNHIGHLIGHT);
    draw_rings(dc, bar, lw, COLOR_WINDOWFRAME);
}

void draw_caption(HDC dc, const Window* w, const RECT& band)
{
    const int16_t lw = line_width();
    bool active = w->caption_active;
    // The lowest line of the band is kept for the black line between caption and client area.
    RECT bar{band.left, band.top, band.right, int16_t(band.bottom - lw)};
    fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT line{band.left, int16_t(band.bottom - lw), band.right, band.bottom};
    fill(dc, line, COLOR_WINDOWFRAME);
    if (w->style & WS_SYSMENU) {
        // As wide as the whole band is high: a square of the bar's height plus the dividing line.
        // hit_test relies on this width.
        RECT box{bar.left, bar.top, int16_t(bar.left + (bar.bottom - bar.top) + lw), bar.bottom};
        draw_system_menu_box(dc, box);
        // The title is centred in what the box leaves free, not in the whole caption.
        bar.left = box.right;
    }
    if (w->text.empty()) return;
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, and DT_VCENTER works only with
    // DT_SINGLELINE.
    DrawText(dc, w->text.c_str(), int16_t(w->text.size()), &bar,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
}

}  // namespace

Insets frame_insets(DWORD style, DWORD ex_style, bool scroll_bars)
{
    int frame = frame_width(style, ex_style);
    Insets insets{frame, frame, frame, frame};
    // One border is taken off the caption's height. With a frame of 4, a caption of 20 and a
    // border of 1, the top inset is 4 + 19 = 23.
    if (has_caption(style))
        insets.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (!scroll_bars) return insets;
    if (style & WS_VSCROLL) insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

// Uses the same height as frame_insets, so that the bar ends where the client area starts; change
// both together. A window 200 wide with a frame of 4 and a height of 19 gives {4, 4, 196, 23}.
RECT caption_rect(const Window* w)
{
    if (!has_caption(w->style)) return RECT{};
    int frame = frame_width(w->style, w->ex_style);
    int width = w->window_rect.right - w->window_rect.left;
    int height = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    return RECT{int16_t(frame), int16_t(frame), int16_t(width - frame), int16_t(frame + height)};
}

int16_t hit_test(const Window* w, POINT screen)
{
    RECT outer = screen_window_rect(w);
    if (!PtInRect(&outer, screen)) return HTNOWHERE;
    RECT client = screen_client_rect(w);
    if (PtInRect(&client, screen)) return HTCLIENT;
    // Without a caption this is empty and stays so when moved, so no point falls into it.
    RECT caption = caption_rect(w);
    OffsetRect(&caption, outer.left, outer.top);
    if (PtInRect(&caption, screen)) {
        bool in_box =
            (w->style & WS_SYSMENU) && screen.x < caption.left + (caption.bottom - caption.top);
        return in_box ? HTSYSMENU : HTCAPTION;
    }
    return HTBORDER;
}

void draw_frame(HWND window)
{
    Window* w = find_window(window);
    if (!w || !is_visible(w)) return;
    int frame = frame_width(w->style, w->ex_style);
    if (frame == 0 && !has_caption(w->style)) return;
    // Opened on the whole window, so that 0, 0 is its outer corner, as caption_rect assumes.
    HDC dc = open_window_dc(w, true, nullptr);
    if (dc == 0) return;
    RECT outer{0, 0, int16_t(w->window_rect.right - w->window_rect.left),
               int16_t(w->window_rect.bottom - w->window_rect.top)};
    if (frame > 0) {
        bool dialog_frame = has_dialog_frame(w->style, w->ex_style);
        // Dialog frames take the caption's colours, other frames the border's.
        int16_t colour = dialog_frame
                             ? (w->caption_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                             : (w->caption_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        draw_frame_band(dc, outer, frame, colour);
    }
    if (has_caption(w->style)) draw_caption(dc, w, caption_rect(w));
    close_dc(window, dc);
}

}  // namespace user

// Grows a client rectangle by the insets, without scroll bars. With a frame and border of 1, a
// caption of 20 and no menu, {0, 0, 100, 50} becomes {-1, -20, 101, 51}.
void WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect) return;
    user::Insets insets = user::frame_insets(style, exStyle, false);
    rect->left = int16_t(rect->left - insets.left);
    rect->top = int16_t(rect->top - insets.top - (menu ? GetSystemMetrics(SM_CYMENU) : 0));
    rect->right = int16_t(rect->right + insets.right);
    rect->bottom = int16_t(rect->bottom + insets.bottom);
}

void WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    AdjustWindowRectEx(rect, style, menu, 0);
}
