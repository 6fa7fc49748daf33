/*
 * Puts one photo on the saver window. ShowPhoto has the decoder expand the file into a global DIB
 * and a palette buffer, then passes both to DrawDecodedPhoto, which frees the DIB; the palette
 * buffer stays with ShowPhoto, which frees it whether or not the decode succeeded. DecodeOptions
 * is set before each decode and read again while drawing, to decide whether a palette is selected.
 * ScreenColors and ScreenExtent must be set beforehand, as depth and position follow from them.
 */
#include "slideshow/show_photo.h"

#include <wimjexp.h>

#include "host/saver_globals.h"
#include "settings/settings_store.h"
#include "slideshow/drawing.h"
#include "slideshow/hardware_palette.h"
#include "slideshow/show_state.h"

DWORD DecodeOptions = 0;
BOOL ShowLoadingScreen = FALSE;

namespace {

// Reduced colours are dithered onto a palette made for the photo.
constexpr DWORD OPTION_FLAGS = IMJ_DITHER | IMJ_OPTIMIZED_PALETTE;
// Resource names are found in any letter case.
constexpr LPCSTR LOADING_SCREEN_BITMAP = "bm_loading";

// extent is the largest coordinate, not the width: a size of 320 on a 640 pixel screen gives (639
// - 320) / 2 = 159.
int16_t Centred(LONG size, int16_t extent)
{
    if (size < static_cast<LONG>(extent)) {
        return static_cast<int16_t>((static_cast<LONG>(extent) - size) / 2);
    }
    return 0;
}

// Draws the decoded DIB with the photo's palette, and frees the DIB.
void DrawDecodedPhoto(HGLOBAL image, const LOGPALETTE* palette)
{
    HDC dc = GetDC(SaverWindow);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(image));
    HPALETTE photoPalette = CreatePalette(palette);
    HPALETTE previousPalette = 0;
    BOOL selected = FALSE;
    if (photoPalette != 0) {
        if (HardwarePaletteUsable() && palette != nullptr) {
            LoadHardwarePalette(palette);
        }
        // Truecolor output needs no logical palette; selected records the choice, so that the old
        // palette is put back only if it was replaced.
        if ((DecodeOptions & IMJ_DEPTH_MASK) != IMJ_DEPTH_TRUECOLOR) {
            UnrealizeObject(photoPalette);
            previousPalette = SelectPalette(dc, photoPalette, FALSE);
            RealizePalette(dc);
            selected = TRUE;
        }
    }
    if (header != nullptr) {
        const POINT origin = PhotoOrigin(header->biWidth, header->biHeight);
        // The pixels follow the header and its colour table of 4-byte entries: with a 40-byte
        // header and 256 colours used they start at 40 + 1024 = 1064.
        const BYTE* bits =
            reinterpret_cast<const BYTE*>(header) + header->biSize + 4 * header->biClrUsed;
        SetDIBitsToDevice(dc, origin.x, origin.y, static_cast<int16_t>(LOWORD(header->biWidth)),
                          static_cast<int16_t>(LOWORD(header->biHeight)), 0, 0, 0,
                          static_cast<UINT>(header->biHeight), bits,
                          reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
        GlobalUnlock(image);
    }
    GlobalFree(image);
    // The palette must leave the device context before it is deleted below.
    if (selected) {
        SelectPalette(dc, previousPalette, FALSE);
    }
    if (photoPalette != 0) {
        DeleteObject(photoPalette);
    }
    ReleaseDC(SaverWindow, dc);
}

}  // namespace

void PaintLoadingScreen()
{
    FillClient(SaverWindow, 0, 0, 255);
    HDC dc = GetDC(SaverWindow);
    HBITMAP bitmap = LoadBitmap(AppInstance, LOADING_SCREEN_BITMAP);
    if (bitmap != 0) {
        BITMAP info{};
        GetObject(bitmap, sizeof(info), &info);
        const auto x = static_cast<int16_t>((ScreenExtent.x - info.bmWidth) / 2);
        const auto y = static_cast<int16_t>((ScreenExtent.y - info.bmHeight) / 2);
        BlitBitmap(dc, bitmap, x, y);
        DeleteObject(bitmap);
    }
    ReleaseDC(SaverWindow, dc);
}

void ChooseDecodeOptions()
{
    DWORD flags = OPTION_FLAGS;
    DWORD depth = IMJ_DEPTH_16;
    if (ScreenColors > 256) {
        depth = IMJ_DEPTH_TRUECOLOR;
        flags = 0;
    } else if (ScreenColors > 16) {
        depth = IMJ_DEPTH_256;
    }
    // Tested last because grayscale overrides every screen depth, and restores the flags that the
    // truecolor branch cleared.
    if (SaverSettings.colorFlag == COLOR_GRAYSCALE) {
        depth = IMJ_DEPTH_GRAY;
        flags = OPTION_FLAGS;
    }
    DecodeOptions = flags | depth;
}

POINT PhotoOrigin(LONG width, LONG height)
{
    return POINT{Centred(width, ScreenExtent.x), Centred(height, ScreenExtent.y)};
}

void ShowPhoto(LPCSTR path)
{
    if (ShowLoadingScreen) {
        PaintLoadingScreen();
    }
    HGLOBAL paletteBlock = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, PALETTE_BUFFER_SIZE);
    auto* palette =
        static_cast<LOGPALETTE*>(paletteBlock != 0 ? GlobalLock(paletteBlock) : nullptr);
    // Without a palette buffer the decoder is not called: the photo counts as one that failed.
    int16_t result = -1;
    HGLOBAL image = 0;
    if (palette != nullptr) {
        ChooseDecodeOptions();
        result = IMAGE_EXPAND_MEM(path, &image, 0, palette, DecodeOptions, 0);
    }
    // Blackened only after the decode, so the previous picture or the loading screen stays up
    // meanwhile; a failed decode leaves the window black.
    FillClient(SaverWindow, 0, 0, 0);
    if (result >= 0) {
        DrawDecodedPhoto(image, palette);
    }
    if (paletteBlock != 0) {
        GlobalUnlock(paletteBlock);
        GlobalFree(paletteBlock);
    }
    // Stamped after drawing, so decoding time does not count towards the delay; a photo that
    // failed is stamped as well.
    if (SaverSettings.displayMode == DISPLAY_CYCLE) {
        LastPhotoTick = GetTickCount();
    }
    ShowLoadingScreen = FALSE;
}
