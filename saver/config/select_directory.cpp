#include "config/select_directory.h"

#include "host/saver_globals.h"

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
// directory can hold is not stored at all, rather than cut to another place.
void StoreShownDirectory(HWND dialog)
{
    const int16_t length = GetWindowTextLength(GetDlgItem(dialog, DIRECTORY_SHOWN));
    if (length >= static_cast<int16_t>(DirectorySpec.size())) {
        return;
    }
    GetDlgItemText(dialog, DIRECTORY_SHOWN, DirectorySpec.data(),
                   static_cast<int16_t>(DirectorySpec.size()));
    lstrcpy(SaverSettings.imageDir.data(), DirectorySpec.data());
    SaverSettings.imageDirTooLong = FALSE;
    WritePrivateProfileString(SaverSection.data(), IMAGE_DIR_KEY, SaverSettings.imageDir.data(),
                              SETTINGS_FILE);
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
                    StoreShownDirectory(dialog);
                    EndDialog(dialog, 1);
                    return TRUE;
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
