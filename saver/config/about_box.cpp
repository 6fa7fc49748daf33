/*
 * Closes the About box with result 1 on OK and Cancel alike, and leaves other commands to the
 * dialog manager.
 */
#include "config/about_box.h"

BOOL CALLBACK ABOUTBOXPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, 1);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
