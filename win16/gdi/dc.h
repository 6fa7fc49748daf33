// Device contexts behind their handles: where they draw (a window's part of a framebuffer, a
// memory bitmap, or nowhere for the screen's capabilities), what is selected into them, their
// colours, mapping mode and saved states.
#pragma once

#include <vector>

#include "objects.h"
#include "surface.h"
#include "win16/gdi.h"

namespace gdi {

struct Mapping {
    int mode = MM_TEXT;
    POINT window_org{0, 0};
    SIZE window_ext{1, 1};
    POINT viewport_org{0, 0};
    SIZE viewport_ext{1, 1};
};

struct DcState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HPALETTE palette = 0;
    HBITMAP bitmap = 0;
    bool palette_background = false;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    Mapping mapping;
};

enum class DcKind { Window, Memory, Screen };

struct DeviceContext {
    DcKind kind = DcKind::Window;
    Surface* surface = nullptr;  // null for the screen's information context
    int origin_x = 0;            // framebuffer position of device point (0, 0)
    int origin_y = 0;
    std::vector<IntRect> visible;  // framebuffer coordinates
    DcState state;
    std::vector<DcState> saved;
};

DeviceContext* find_dc(HDC handle);
// What a new device context starts with: stock pen, brush, font and palette.
DcState default_state();
void destroy_all_dcs();

// The rectangles (framebuffer coordinates) a drawing may touch, optionally limited further to
// a device rectangle.
std::vector<IntRect> clip_rects(const DeviceContext& dc);
std::vector<IntRect> clip_rects(const DeviceContext& dc, const IntRect& device_limit);

// Selects an object and keeps the selection counts; returns the previous handle.
HGDIOBJ select_into(DeviceContext& dc, HGDIOBJ& slot, HGDIOBJ object);

}  // namespace gdi
