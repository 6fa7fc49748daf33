/*
 * Runs the show from the saver window's messages. Creation measures the display, reads strings and
 * settings and starts the timer; the first tick fills the catalogue through the hidden dialog and
 * shows the first photo, and ticks in Cycle mode step on when the delay is over. Destruction gives
 * the hardware colours back. Every message but WM_ERASEBKGND also goes on to SaverDefaultProc.
 */
#include "slideshow/screensaver_proc.h"

#include "host/saver_default_proc.h"
#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "settings/photo_catalog.h"
#include "settings/settings_store.h"
#include "slideshow/hardware_palette.h"
#include "slideshow/show_state.h"
#include "slideshow/show_timing.h"

namespace {

constexpr LONG MS_PER_SECOND = 1000;

void TakeDisplay(HWND window)
{
    HDC dc = GetDC(window);
    // A width of 640 is kept as 639, the form that the hardware palette test and the centring
    // expect.
    ScreenExtent.x = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES) - 1);
    ScreenExtent.y = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES) - 1);
    ScreenColors = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(window, dc);
}

void OnCreate(HWND window)
{
    TakeDisplay(window);
    LoadStrings();
    ReadSettings();
    SetTimer(window, SHOW_TIMER, SHOW_TICK_MS, nullptr);
}

// The hidden dialog owns the list box that the image directory is listed into; it ends while
// it is being initialised, so it is never seen.
void BuildCatalog()
{
    FARPROC dialogProc =
        MakeProcInstance(reinterpret_cast<FARPROC>(FALSECONFIGUREDIALOG), AppInstance);
    if (dialogProc == nullptr) {
        return;
    }
    // DialogBox returns only after the dialog has ended, so the catalogue is filled before
    // StartShow reads it and the procedure instance can be freed.
    DialogBox(AppInstance, FALSE_CONFIGURE_TEMPLATE, SaverWindow,
              reinterpret_cast<DLGPROC>(dialogProc));
    FreeProcInstance(dialogProc);
}

void OnTimer()
{
    if (CatalogPending) {
        BuildCatalog();
        StartShow();
        CatalogPending = FALSE;
    }
    if (SaverSettings.displayMode == DISPLAY_CYCLE) {
        const LONG interval = static_cast<LONG>(SaverSettings.cycleDelay) * MS_PER_SECOND;
        // On the first tick StartShow has just stamped LastPhotoTick in Cycle mode, so a delay
        // above zero starts to run from the first photo.
        if (IntervalElapsed(&LastPhotoTick, interval)) {
            AdvanceCycle();
        }
    }
}

// The window keeps no copy of the photo: whatever must be repainted turns black.
void PaintBackground(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            break;
        case WM_TIMER:
            OnTimer();
            break;
        case WM_ERASEBKGND:
            PaintBackground(window, static_cast<HDC>(wParam));
            // Returning here keeps the default procedure from handling the erase as well.
            return 0;
        case WM_DESTROY:
            RestoreHardwarePalette();
            break;
        default:
            break;
    }
    return SaverDefaultProc(window, message, wParam, lParam);
}

BOOL CALLBACK FALSECONFIGUREDIALOG(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        ReadSettings();
        ListPhotos(dialog);
        EndDialog(dialog, 0);
    }
    return FALSE;
}
