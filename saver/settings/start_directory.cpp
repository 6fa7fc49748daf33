#include "settings/start_directory.h"

#include <array>

#include "host/saver_globals.h"
#include "settings/settings_store.h"

namespace {

// A control id that no dialog of the module uses.
constexpr int16_t START_DIRECTORY_PROBE = 3000;

std::array<char, IMAGE_DIR_SIZE> StartDirectory{};
BOOL StartDirectoryNoted = FALSE;

// A path from the root, with or without a drive, is whole. The empty path is left as it is: the
// catalogue takes it for the root directory and the image directory dialog for the current one.
BOOL IsRelative(LPCSTR path)
{
    const char letter = static_cast<char>(path[0] | 0x20);
    const BOOL drive = letter >= 'a' && letter <= 'z' && path[1] == ':';
    return path[0] != '\0' && path[0] != '\\' && path[0] != '/' && !drive;
}

// The whole path of the current directory is what the directory listing writes into a static
// control, as the image directory dialog shows it: an empty path lists the current directory.
void NoteStartDirectory(HWND dialog)
{
    StartDirectoryNoted = TRUE;
    const HWND probe =
        CreateWindow("STATIC", "", WS_CHILD, 0, 0, 0, 0, dialog,
                     static_cast<HMENU>(START_DIRECTORY_PROBE), AppInstance, nullptr);
    if (probe == 0) {
        return;
    }
    // Room for the pattern that the listing writes back.
    std::array<char, sizeof("*.*")> here{};
    if (DlgDirList(dialog, here.data(), 0, START_DIRECTORY_PROBE, 0) &&
        GetWindowTextLength(probe) < static_cast<int16_t>(StartDirectory.size())) {
        GetWindowText(probe, StartDirectory.data(), static_cast<int16_t>(StartDirectory.size()));
    }
    DestroyWindow(probe);
}

}  // namespace

void MakeImageDirWhole(HWND dialog)
{
    if (!StartDirectoryNoted) {
        NoteStartDirectory(dialog);
    }
    LPCSTR relative = SaverSettings.imageDir.data();
    if (StartDirectory[0] == '\0' || !IsRelative(relative)) {
        return;
    }
    const int16_t startLength = static_cast<int16_t>(lstrlen(StartDirectory.data()));
    const char last = StartDirectory[static_cast<size_t>(startLength) - 1];
    const BOOL separator = last != '/' && last != '\\';
    std::array<char, IMAGE_DIR_SIZE> whole{};
    if (startLength + separator + lstrlen(relative) >= static_cast<int16_t>(whole.size())) {
        SaverSettings.imageDir[0] = '\0';
        SaverSettings.imageDirTooLong = TRUE;
        return;
    }
    lstrcpy(whole.data(), StartDirectory.data());
    lstrcat(whole.data(), separator ? "\\" : "");
    lstrcat(whole.data(), relative);
    lstrcpy(SaverSettings.imageDir.data(), whole.data());
}
