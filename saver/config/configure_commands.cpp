#include "config/configure_commands.h"

#include "config/about_box.h"
#include "config/configure_dialog.h"
#include "config/nested_dialog.h"
#include "config/photo_labels.h"
#include "config/save_failure.h"
#include "config/select_directory.h"
#include "config/wallpaper_export.h"
#include "host/saver_globals.h"
#include "password/change_password_dialog.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/photo_catalog.h"
#include "settings/settings_store.h"

namespace {

constexpr LPCSTR SAVER_HELP_FILE = "vornelix.hlp";

struct SETTINGVALUE {
    LPCSTR key;
    uint16_t value;
    UINT nameId;  // how the failure message calls it
};

// Appends the setting's name to the list of those not saved, after a comma when not the first.
void AddSettingName(std::array<char, 128>& names, UINT nameId)
{
    std::array<char, 32> name{};
    LoadString(AppInstance, nameId, name.data(), static_cast<int16_t>(name.size()));
    if (names[0] != '\0') {
        lstrcat(names.data(), ", ");
    }
    lstrcat(names.data(), name.data());
}

// Every setting is tried, so that one that fails does not keep the others from being saved;
// FALSE, after the message that names the ones not saved, when any failed.
BOOL WriteSettings(HWND dialog)
{
    const std::array<SETTINGVALUE, 5> settings = {{
        {CYCLE_DELAY_KEY, static_cast<uint16_t>(SaverSettings.cycleDelay), STRING_CYCLE_DELAY_NAME},
        {PasswordFlagKey.data(), SaverSettings.passwordProtected, STRING_PASSWORD_FLAG_NAME},
        {DISPLAY_KEY, SaverSettings.displayMode, STRING_DISPLAY_NAME},
        {COLOR_FLAG_KEY, SaverSettings.colorFlag, STRING_COLOR_FLAG_NAME},
        {INDEX_KEY, SaverSettings.photoIndex, STRING_PHOTO_INDEX_NAME},
    }};
    std::array<char, 128> notSaved{};
    for (const SETTINGVALUE& setting : settings) {
        if (!WriteSetting(SaverSection.data(), setting.key, setting.value)) {
            AddSettingName(notSaved, setting.nameId);
        }
    }
    if (notSaved[0] == '\0') {
        return TRUE;
    }
    ReportSaveFailure(dialog, STRING_SETTINGS_NOT_SAVED, notSaved.data());
    return FALSE;
}

BOOL EndConfiguration(HWND dialog, int16_t result)
{
    WinHelp(dialog, "", HELP_QUIT, 0);
    EndDialog(dialog, result);
    return TRUE;
}

void FlipPasswordProtection(HWND dialog)
{
    // Only the lowest bit flips, so a stored 2 becomes 3 and then 2 again.
    SaverSettings.passwordProtected ^= 1;
    CheckDlgButton(dialog, PASSWORD_CHECK_BOX, SaverSettings.passwordProtected);
    EnableWindow(SetPasswordButton, SaverSettings.passwordProtected != 0);
}

void SetPassword(HWND dialog)
{
    if (RunNestedDialog(MAKEINTRESOURCE(CHANGE_PASSWORD_DIALOG), dialog, DLGCHANGEPASSWORD)) {
        SendMessage(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(OkButton), 1);
    }
}

void ChooseDisplayMode(HWND dialog, uint16_t mode)
{
    SaverSettings.displayMode = mode;
    EnableWindow(GetDlgItem(dialog, PHOTO_LIST_BOX), mode == DISPLAY_SELECT);
}

// Each label carries its photo's catalogue index, which is what "INDEX" stores: the labels are
// sorted by their own text, so a label's position need not be its photo's.
void ChoosePhotoLabel(HWND dialog, UINT notification)
{
    if (notification != LBN_SELCHANGE) {
        return;
    }
    const LRESULT selected = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        return;
    }
    SaverSettings.photoIndex = static_cast<uint16_t>(SendDlgItemMessage(
        dialog, PHOTO_LIST_BOX, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

void ChooseImageDirectory(HWND dialog)
{
    // No owner in configuration mode, where SaverWindow is 0.
    if (RunNestedDialog(SELECT_DIRECTORY_TEMPLATE, SaverWindow, SELECTDIRECTORY)) {
        ListPhotos(dialog);
        FillPhotoList(dialog);
    }
}

}  // namespace

void ShowCycleDelay(HWND dialog)
{
    std::array<char, 8> text{};
    wsprintf(text, " %d", SaverSettings.cycleDelay);
    SetDlgItemText(dialog, CYCLE_DELAY_TEXT, text.data());
}

BOOL OnConfigureCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    switch (id) {
        case IDOK:
            // The dialog stays open after a failed save, to try again or cancel.
            if (!WriteSettings(dialog)) {
                return FALSE;
            }
            return EndConfiguration(dialog, 1);
        case IDCANCEL:
            return EndConfiguration(dialog, 0);
        case PASSWORD_CHECK_BOX:
            FlipPasswordProtection(dialog);
            break;
        case SET_PASSWORD_BUTTON:
            SetPassword(dialog);
            break;
        case CONFIGURE_HELP_BUTTON:
            WinHelp(dialog, SAVER_HELP_FILE, HELP_INDEX, 0);
            break;
        case ABOUT_BUTTON:
            RunNestedDialog(ABOUT_BOX_TEMPLATE, SaverWindow, ABOUTBOXPROC);
            break;
        case DISPLAY_CYCLE:
        case DISPLAY_SELECT:
        case DISPLAY_CALENDAR:
            ChooseDisplayMode(dialog, static_cast<uint16_t>(id));
            break;
        case PHOTO_LIST_BOX:
            ChoosePhotoLabel(dialog, HIWORD(lParam));
            break;
        case COLOR_COLOR:
        case COLOR_GRAYSCALE:
            SaverSettings.colorFlag = static_cast<uint16_t>(id);
            break;
        case WALLPAPER_BUTTON:
            ExportWallpaper(dialog);
            break;
        case DIRECTORY_BUTTON:
            ChooseImageDirectory(dialog);
            break;
        default:
            break;
    }
    return FALSE;
}

BOOL OnCycleDelayArrows(HWND dialog, WPARAM code, LPARAM lParam)
{
    if (GetDlgCtrlID(static_cast<HWND>(HIWORD(lParam))) != CYCLE_DELAY_ARROWS) {
        return FALSE;
    }
    if (code == SB_LINEUP && SaverSettings.cycleDelay < CYCLE_DELAY_MAX) {
        ++SaverSettings.cycleDelay;
    } else if (code == SB_LINEDOWN && SaverSettings.cycleDelay > CYCLE_DELAY_MIN) {
        --SaverSettings.cycleDelay;
    }
    ShowCycleDelay(dialog);
    return FALSE;
}
