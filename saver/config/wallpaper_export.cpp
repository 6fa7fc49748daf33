#include "config/wallpaper_export.h"

#include <wimjexp.h>

#include <array>

#include "config/bitmap_file.h"
#include "config/save_failure.h"
#include "config/wait_cursor.h"
#include "resources/string_table.h"
#include "settings/photo_catalog.h"
#include "slideshow/photo_choice.h"
#include "slideshow/show_photo.h"
#include "slideshow/show_state.h"

namespace {

std::array<char, PHOTO_PATH_SIZE> PhotoFile{};
std::array<char, IMAGE_DIR_SIZE> WallpaperPath{};
std::array<char, IMAGE_DIR_SIZE> TemporaryPath{};
HGLOBAL WallpaperImage = 0;

// The Windows directory, a backslash and the name. Our paths are already in the API's
// character set, so the directory is used as it is. A path that would not fit is refused.
BOOL WindowsFilePath(LPCSTR name, std::array<char, IMAGE_DIR_SIZE>& path)
{
    const UINT length = GetWindowsDirectory(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || static_cast<size_t>(length) + 1 + lstrlen(name) >= path.size()) {
        path[0] = '\0';
        return FALSE;
    }
    lstrcat(path.data(), "\\");
    lstrcat(path.data(), name);
    return TRUE;
}

// The wallpaper changes only when the whole file is in place under its own name. The result
// is the message that tells what failed, 0 when all went well.
UINT WriteWallpaper(HGLOBAL image)
{
    if (!WindowsFilePath(WALLPAPER_FILE, WallpaperPath) ||
        !WindowsFilePath(WALLPAPER_TEMPORARY_FILE, TemporaryPath)) {
        return STRING_WALLPAPER_NOT_SAVED;
    }
    if (!WriteBitmapFile(TemporaryPath.data(), image) ||
        !MoveFileReplace(TemporaryPath.data(), WallpaperPath.data())) {
        DeleteFileByName(TemporaryPath.data());
        return STRING_WALLPAPER_NOT_SAVED;
    }
    if (!SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, WallpaperPath.data(),
                              SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) {
        return STRING_WALLPAPER_NOT_SET;
    }
    return 0;
}

void TakeScreenColors(HWND dialog)
{
    HDC dc = GetDC(dialog);
    ScreenColors = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(dialog, dc);
}

}  // namespace

void ExportWallpaper(HWND dialog)
{
    UINT failure = 0;
    ShowWaitCursor(dialog);
    PhotoPath(ChoosePhoto(), PhotoFile.data(), PhotoFile.size());
    HGLOBAL paletteBlock = GlobalAlloc(GMEM_ZEROINIT, PALETTE_BUFFER_SIZE);
    auto* palette =
        static_cast<LOGPALETTE*>(paletteBlock != 0 ? GlobalLock(paletteBlock) : nullptr);
    // Without a palette buffer there is no decode, as for a photo that does not decode.
    if (palette != nullptr) {
        // No saver window exists in configuration mode to have taken the display's colours.
        TakeScreenColors(dialog);
        ChooseDecodeOptions();
        WallpaperImage = 0;
        if (IMAGE_EXPAND_MEM(PhotoFile.data(), &WallpaperImage, 0, palette, DecodeOptions, 0) >=
            0) {
            failure = WriteWallpaper(WallpaperImage);
            GlobalFree(WallpaperImage);
        }
    }
    if (paletteBlock != 0) {
        GlobalUnlock(paletteBlock);
        GlobalFree(paletteBlock);
    }
    RestoreCursor();
    // Told once the hourglass and the capture are gone, so that the box can be answered.
    if (failure != 0) {
        ReportSaveFailure(dialog, failure);
    }
}
