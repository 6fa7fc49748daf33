/*
 * Keeps the names of the image directory's photos in a fixed table whose first empty slot marks
 * the end. ListPhotos fills it by having the dialog's list box list the directory and copying the
 * texts out; PhotoPath joins a name from it to the directory. Both read SaverSettings.imageDir, so
 * after a change of directory the names and paths agree only once ListPhotos has run again.
 */
#include "settings/photo_catalog.h"

#include "settings/start_directory.h"

std::array<std::array<char, PHOTO_NAME_SIZE>, PHOTO_SLOTS> PhotoCatalog{};

bool SlotEmpty(int16_t index)
{
    return index >= PHOTO_SLOTS || PhotoCatalog[index][0] == '\0';
}

namespace {

LPCSTR PhotoName(uint16_t index)
{
    return index < PHOTO_SLOTS ? PhotoCatalog[index].data() : "";
}

}  // namespace

void ListPhotos(HWND dialog)
{
    MakeImageDirWhole(dialog);
    for (auto& slot : PhotoCatalog) {
        // A zero first byte empties a slot; without this, old names would follow a shorter new
        // listing.
        slot[0] = '\0';
    }
    // Only this listing's names are taken, never what the list box held before it.
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_RESETCONTENT, 0, 0);
    // A directory too long to be held was never read: like one that cannot be listed.
    if (!SaverSettings.imageDirTooLong) {
        char pattern[sizeof(SaverSettings.imageDir) + sizeof("\\*.IMJ")];
        wsprintf(pattern, "%s\\%s", SaverSettings.imageDir.data(), "*.IMJ");
        DlgDirList(dialog, pattern, PHOTO_LIST_BOX, 0, DDL_READWRITE);
    }

    const LRESULT count = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
    int16_t slot = 0;
    for (LRESULT entry = 0; entry < count && slot < PHOTO_SLOTS; ++entry) {
        const LRESULT length = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXTLEN,
                                                  static_cast<WPARAM>(entry), 0);
        // An entry that is skipped does not advance slot, so no hole arises that SlotEmpty would
        // take for the end.
        if (length <= 0 || length >= static_cast<LRESULT>(PHOTO_NAME_SIZE)) {
            continue;
        }
        SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(entry),
                           PtrToLParam(PhotoCatalog[slot].data()));
        ++slot;
    }
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_RESETCONTENT, 0, 0);
}

BOOL PhotoPath(uint16_t index, LPSTR path, size_t size)
{
    LPCSTR directory = SaverSettings.imageDir.data();
    LPCSTR name = PhotoName(index);
    const size_t directoryLength = static_cast<size_t>(lstrlen(directory));
    // Backslash and NUL count too: "C:\P" with "A.IMJ" needs 4 + 1 + 5 + 1 = 11 bytes.
    const size_t needed = directoryLength + 1 + static_cast<size_t>(lstrlen(name)) + 1;
    if (size == 0) {
        return FALSE;
    }
    if (needed > size) {
        path[0] = '\0';
        return FALSE;
    }
    lstrcpy(path, directory);
    path[directoryLength] = '\\';
    lstrcpy(path + directoryLength + 1, name);
    return TRUE;
}
