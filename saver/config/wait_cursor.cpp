/*
 * Swaps in the hourglass under a mouse capture and undoes both; with one saved cursor, pairs must
 * not nest.
 */
#include "config/wait_cursor.h"

HCURSOR SavedCursor = 0;

void ShowWaitCursor(HWND window)
{
    const HCURSOR hourglass = LoadCursor(0, IDC_WAIT);
    SetCapture(window);
    SavedCursor = SetCursor(hourglass);
}

void RestoreCursor()
{
    SetCursor(SavedCursor);
    ReleaseCapture();
}
