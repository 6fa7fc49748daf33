#include "config/select_directory.h"

#include "config/save_failure.h"
#include "host/saver_globals.h"
#include "resources/string_table.h"
#include "settings/start_directory.h"

std::array<char, IMAGE_DIR_SIZE> DirectorySpec{};

namespace {

// Where the browse starts when the image directory cannot be listed: the root directory.
constexpr LPCSTR ROOT_DIRECTORY = "c:\\";

BOOL ListDirectory(HWND dialog)
{
    return DlgDirList(dialog, DirectorySpec.data(), DIRECTORY_LIST, DIRECTORY_SHOWN,
                      DIRECTORY_LISTING) != 0;
}

BOOL OnInitDialog(HWND dialog)
{
    SaverSettings.imageDirTooLong = !ReadImageDir(SaverSettings.imageDir);
    MakeImageDirWhole(dialog);
    lstrcpy(DirectorySpec.data(), SaverSettings.imageDir.data());
    // A stored directory too long to be held is one that cannot be listed.
    if (SaverSettings.imageDirTooLong || !ListDirectory(dialog)) {
        lstrcpy(DirectorySpec.data(), ROOT_DIRECTORY);
        ListDirectory(dialog);
    }
    return TRUE;
}

void OnDirectoryList(HWND dialog, UINT notification)
{
    if (notification != LBN_DBLCLK) {
        return;
    }
    DlgDirSelect(dialog, DirectorySpec.data(), DIRECTORY_LIST);
    ListDirectory(dialog);
}

// The directory that the list shows, as its control shows it. A path longer than the image
// directory can hold is not stored at all, rather than cut to another place. FALSE when it
// could not be written: imageDir then keeps the directory that control.ini still holds.
BOOL StoreShownDirectory(HWND dialog)
{
    const int16_t length = GetWindowTextLength(GetDlgItem(dialog, DIRECTORY_SHOWN));
    if (length >= static_cast<int16_t>(DirectorySpec.size())) {
        return TRUE;
    }
    GetDlgItemText(dialog, DIRECTORY_SHOWN, DirectorySpec.data(),
                   static_cast<int16_t>(DirectorySpec.size()));
    if (!WritePrivateProfileString(SaverSection.data(), IMAGE_DIR_KEY, DirectorySpec.data(),
                                   SETTINGS_FILE)) {
        return FALSE;
    }
    lstrcpy(SaverSettings.imageDir.data(), DirectorySpec.data());
    SaverSettings.imageDirTooLong = FALSE;
    return TRUE;
}

// The dialog stays open after a failed save, to try again or cancel.
BOOL OnOk(HWND dialog)
{
    if (!StoreShownDirectory(dialog)) {
        ReportSaveFailure(dialog, STRING_DIRECTORY_NOT_SAVED);
        return TRUE;
    }
    EndDialog(dialog, 1);
    return TRUE;
}

}  // namespace

BOOL CALLBACK SELECTDIRECTORY(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            switch (wParam) {
                case DIRECTORY_LIST:
                    OnDirectoryList(dialog, HIWORD(lParam));
                    return FALSE;
                case IDOK:
                    return OnOk(dialog);
                case IDCANCEL:
                    EndDialog(dialog, 1);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
