/*
 * Rebuilds the photo list from the catalogue, stopping at the first empty slot. Each label added
 * gets its slot number as item data, which ties a sorted row back to its photo. Selection comes
 * last because it searches those numbers for photoIndex.
 */
#include "config/photo_labels.h"

#include "resources/resource_ids.h"
#include "settings/photo_catalog.h"

namespace {

constexpr char LABEL_PREFIX[] = "Photo - ";
constexpr int16_t LABEL_NAME_CHARS = 4;
constexpr int16_t LABEL_NAME_SKIP = 2;

// The list is sorted by the labels' text, so a label's position need not be its photo's index:
// the label selected is the one that carries photoIndex, or none.
void SelectPhotoLabel(HWND dialog)
{
    const LRESULT count = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
    LRESULT selected = LB_ERR;
    for (LRESULT position = 0; position < count && selected == LB_ERR; ++position) {
        const LRESULT index = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETITEMDATA,
                                                 static_cast<WPARAM>(position), 0);
        if (index == static_cast<LRESULT>(SaverSettings.photoIndex)) {
            selected = position;
        }
    }
    // When no label matched, selected is still LB_ERR, and LB_SETCURSEL with -1 clears the
    // selection.
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}  // namespace

void FillPhotoList(HWND dialog)
{
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_RESETCONTENT, 0, 0);
    for (int16_t i = 0; !SlotEmpty(i); ++i) {
        // Room for the 8 prefix characters, 4 of the name and the terminator, which sizeof already
        // counts.
        std::array<char, sizeof(LABEL_PREFIX) + LABEL_NAME_CHARS> label{};
        lstrcpy(label.data(), LABEL_PREFIX);
        LPCSTR name = PhotoCatalog[i].data();
        const int16_t length = lstrlen(name);
        size_t end = sizeof(LABEL_PREFIX) - 1;
        // "IMG_0042.IMJ" gives "Photo - G_00"; a name of two characters or fewer leaves the bare
        // prefix.
        for (int16_t c = LABEL_NAME_SKIP; c < length && c < LABEL_NAME_SKIP + LABEL_NAME_CHARS;
             ++c) {
            label[end++] = name[c];
        }
        label[end] = '\0';
        const LRESULT position =
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_ADDSTRING, 0, PtrToLParam(label.data()));
        // A negative result means the label was not added, so there is no row to carry the index.
        if (position >= 0) {
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_SETITEMDATA,
                               static_cast<WPARAM>(position), i);
        }
    }
    SelectPhotoLabel(dialog);
}
