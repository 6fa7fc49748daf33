// The two drawing routines of the show: a window's client area in one colour, and a bitmap
// copied onto a device context.
#pragma once

#include <windows.h>

void FillClient(HWND window, BYTE red, BYTE green, BYTE blue);
// Copies the whole bitmap with its top-left corner at x, y of dc; the caller deletes the bitmap.
void BlitBitmap(HDC dc, HBITMAP bitmap, int16_t x, int16_t y);
