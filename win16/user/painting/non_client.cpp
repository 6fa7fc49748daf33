// Frames, captions and system-menu boxes: their sizes, hit-testing and drawing.
#include "painting/non_client.h"

#include "painting/device_contexts.h"

namespace user {

namespace {

bool has_caption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

bool has_dialog_frame(DWORD style, DWORD ex_style)
{
    return (ex_style & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_BORDER));
}

// The width of the outer frame: a dialog frame, a sizing frame, a border, or none.
int frame_width(DWORD style, DWORD ex_style)
{
    if (has_dialog_frame(style, ex_style)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

void fill(HDC dc, RECT r, int16_t colour)
{
    FillRect(dc, &r, GetSysColorBrush(colour));
}

void draw_outline(HDC dc, const RECT& r)
{
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
}

// The frame band: a black line outside, the band in the frame's colour, a black line inside.
void draw_frame_band(HDC dc, RECT outer, int width, int16_t colour)
{
    draw_outline(dc, outer);
    if (width <= 1) return;
    for (int i = 1; i < width - 1; ++i) {
        InflateRect(&outer, -1, -1);
        FrameRect(dc, &outer, GetSysColorBrush(colour));
    }
    InflateRect(&outer, -1, -1);
    draw_outline(dc, outer);
}

void draw_system_menu_box(HDC dc, const RECT& box)
{
    fill(dc, box, COLOR_BTNFACE);
    RECT edge{int16_t(box.right - 1), box.top, box.right, box.bottom};
    fill(dc, edge, COLOR_WINDOWFRAME);
    int16_t middle = int16_t((box.top + box.bottom) / 2);
    RECT shadow{int16_t(box.left + 4), int16_t(middle - 1), int16_t(box.right - 3),
                int16_t(middle + 2)};
    fill(dc, shadow, COLOR_BTNSHADOW);
    RECT bar{int16_t(box.left + 3), int16_t(middle - 2), int16_t(box.right - 4),
             int16_t(middle + 1)};
    fill(dc, bar, COLOR_BTNHIGHLIGHT);
    FrameRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void draw_caption(HDC dc, const Window* w, const RECT& band)
{
    bool active = w->caption_active;
    RECT bar{band.left, band.top, band.right, int16_t(band.bottom - 1)};
    fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT line{band.left, int16_t(band.bottom - 1), band.right, band.bottom};
    fill(dc, line, COLOR_WINDOWFRAME);
    if (w->style & WS_SYSMENU) {
        RECT box{bar.left, bar.top, int16_t(bar.left + (bar.bottom - bar.top) + 1), bar.bottom};
        draw_system_menu_box(dc, box);
        bar.left = box.right;
    }
    if (w->text.empty()) return;
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(dc, w->text.c_str(), int16_t(w->text.size()), &bar,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
}

}  // namespace

Insets frame_insets(DWORD style, DWORD ex_style, bool scroll_bars)
{
    int frame = frame_width(style, ex_style);
    Insets insets{frame, frame, frame, frame};
    if (has_caption(style))
        insets.top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (!scroll_bars) return insets;
    if (style & WS_VSCROLL) insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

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
    HDC dc = open_window_dc(w, true, nullptr);
    if (dc == 0) return;
    RECT outer{0, 0, int16_t(w->window_rect.right - w->window_rect.left),
               int16_t(w->window_rect.bottom - w->window_rect.top)};
    if (frame > 0) {
        bool dialog_frame = has_dialog_frame(w->style, w->ex_style);
        int16_t colour = dialog_frame
                             ? (w->caption_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                             : (w->caption_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        draw_frame_band(dc, outer, frame, colour);
    }
    if (has_caption(w->style)) draw_caption(dc, w, caption_rect(w));
    close_dc(window, dc);
}

}  // namespace user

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
