/*
 * Fills a window with one colour and copies a bitmap to a device context, deleting the drawing
 * objects made on the way. The bitmap and the target context of BlitBitmap remain the caller's.
 */
#include "slideshow/drawing.h"

void FillClient(HWND window, BYTE red, BYTE green, BYTE blue)
{
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const COLORREF colour = RGB(red, green, blue);
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    // The pen draws the right and bottom edges inside the rectangle, so both grow by one.
    Rectangle(dc, client.left, client.top, static_cast<int16_t>(client.right + 1),
              static_cast<int16_t>(client.bottom + 1));
    // The former pen and brush go back first, because GDI objects must not be deleted while
    // selected into a device context.
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

void BlitBitmap(HDC dc, HBITMAP bitmap, int16_t x, int16_t y)
{
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(dc));
    BITMAP info{};
    GetObject(bitmap, sizeof(info), &info);
    POINT size = {info.bmWidth, info.bmHeight};
    // BitBlt expects logical units, but the bitmap's size is in pixels. In MM_TEXT with unmoved
    // origins 164 x 72 stays the same; in other mapping modes it is converted, which is why the
    // memory context was given the same mode.
    DPtoLP(dc, &size, 1);
    POINT origin = {0, 0};
    DPtoLP(dc, &origin, 1);
    BitBlt(dc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
    DeleteDC(memory);
}
