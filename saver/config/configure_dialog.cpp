/*
 * Fills the configuration dialog from the stored settings and passes its commands and scroll
 * messages to their handlers. The settings are read before any control is set, because the
 * controls show SaverSettings. The two window handles are kept for the command handlers, which
 * move the focus to OK and enable the password button.
 */
#include "config/configure_dialog.h"

#include "config/configure_commands.h"
#include "config/photo_labels.h"
#include "settings/photo_catalog.h"
#include "settings/settings_store.h"

HWND OkButton = 0;
HWND SetPasswordButton = 0;

namespace {

// The value when it lies in first..last, compared as signed numbers, else first.
int16_t InGroup(uint16_t value, int16_t first, int16_t last)
{
    // A stored 65535 compares as -1, so it falls below a positive first and gives first.
    const auto signedValue = static_cast<int16_t>(value);
    return signedValue >= first && signedValue <= last ? signedValue : first;
}

BOOL OnInitDialog(HWND dialog)
{
    // The dialog always starts from what control.ini holds.
    LoadStrings();
    ReadSettings();
    ShowCycleDelay(dialog);
    CheckOptionButtons(dialog);
    // FillPhotoList labels what the catalogue holds at that moment, so the listing comes first.
    ListPhotos(dialog);
    FillPhotoList(dialog);
    // The list takes input only in select mode; ChooseDisplayMode keeps to this when the mode
    // changes.
    if (SaverSettings.displayMode != DISPLAY_SELECT) {
        EnableWindow(GetDlgItem(dialog, PHOTO_LIST_BOX), FALSE);
    }
    SendDlgItemMessage(dialog, PASSWORD_CHECK_BOX, BM_SETCHECK, SaverSettings.passwordProtected, 0);
    SetPasswordButton = GetDlgItem(dialog, SET_PASSWORD_BUTTON);
    EnableWindow(SetPasswordButton, SaverSettings.passwordProtected != 0);
    OkButton = GetDlgItem(dialog, IDOK);
    return TRUE;
}

}  // namespace

void CheckOptionButtons(HWND dialog)
{
    CheckRadioButton(dialog, DISPLAY_CYCLE, DISPLAY_CALENDAR,
                     InGroup(SaverSettings.displayMode, DISPLAY_CYCLE, DISPLAY_CALENDAR));
    CheckRadioButton(dialog, COLOR_COLOR, COLOR_GRAYSCALE,
                     InGroup(SaverSettings.colorFlag, COLOR_COLOR, COLOR_GRAYSCALE));
}

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnConfigureCommand(dialog, wParam, lParam);
        case WM_VSCROLL:
            return OnCycleDelayArrows(dialog, wParam, lParam);
        default:
            return FALSE;
    }
}
