#include "settings/photo_catalog.h"

#include <ctime>

std::array<std::array<char, PHOTO_NAME_SIZE>, PHOTO_SLOTS> PhotoCatalog{};
CalendarDate (*CurrentDate)() = LocalDate;

namespace {

constexpr char LABEL_PREFIX[] = "Photo - ";
constexpr int16_t LABEL_NAME_CHARS = 4;
constexpr int16_t LABEL_NAME_SKIP = 2;

bool SlotEmpty(int16_t index)
{
    return index >= PHOTO_SLOTS || PhotoCatalog[index][0] == '\0';
}

LPCSTR PhotoName(uint16_t index)
{
    return index < PHOTO_SLOTS ? PhotoCatalog[index].data() : "";
}

// Two characters as the run time's decimal conversion reads them: blanks and tabs skipped, one
// optional sign, then digits up to the first other character; no digits give 0.
int16_t TwoCharNumber(LPCSTR text)
{
    int16_t i = 0;
    while (i < 2 && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    int16_t sign = 1;
    if (i < 2 && (text[i] == '+' || text[i] == '-')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    int16_t value = 0;
    for (; i < 2 && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = static_cast<int16_t>(value * 10 + (text[i] - '0'));
    }
    return static_cast<int16_t>(sign * value);
}

// The four characters in front of the extension carry the year and month (AB9301.IMJ: 93, 01).
// A name of fewer than 8 characters has no such place and never matches.
bool NameMatchesDate(LPCSTR name, const CalendarDate& date)
{
    const int16_t length = lstrlen(name);
    if (length < 8) {
        return false;
    }
    const int16_t month = TwoCharNumber(name + length - 6);
    const int16_t year = TwoCharNumber(name + length - 8);
    // Two digits name a year within its century, so the year is compared modulo 100.
    return month == date.month && year == date.yearsSince1900 % 100;
}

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
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

}  // namespace

CalendarDate LocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate{static_cast<int16_t>(local.tm_mon + 1),
                        static_cast<int16_t>(local.tm_year)};
}

void ListPhotos(HWND dialog)
{
    for (auto& slot : PhotoCatalog) {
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
        if (length <= 0 || length >= static_cast<LRESULT>(PHOTO_NAME_SIZE)) {
            continue;
        }
        SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(entry),
                           PtrToLParam(PhotoCatalog[slot].data()));
        ++slot;
    }
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_RESETCONTENT, 0, 0);
}

void FillPhotoList(HWND dialog)
{
    SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_RESETCONTENT, 0, 0);
    for (int16_t i = 0; !SlotEmpty(i); ++i) {
        std::array<char, sizeof(LABEL_PREFIX) + LABEL_NAME_CHARS> label{};
        lstrcpy(label.data(), LABEL_PREFIX);
        LPCSTR name = PhotoCatalog[i].data();
        const int16_t length = lstrlen(name);
        size_t end = sizeof(LABEL_PREFIX) - 1;
        for (int16_t c = LABEL_NAME_SKIP; c < length && c < LABEL_NAME_SKIP + LABEL_NAME_CHARS;
             ++c) {
            label[end++] = name[c];
        }
        label[end] = '\0';
        const LRESULT position =
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_ADDSTRING, 0, PtrToLParam(label.data()));
        if (position >= 0) {
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_SETITEMDATA,
                               static_cast<WPARAM>(position), i);
        }
    }
    SelectPhotoLabel(dialog);
}

uint16_t CalendarPhoto()
{
    const CalendarDate date = CurrentDate();
    for (int16_t i = 0; !SlotEmpty(i); ++i) {
        if (NameMatchesDate(PhotoCatalog[i].data(), date)) {
            return static_cast<uint16_t>(i);
        }
    }
    return 0;
}

uint16_t ChoosePhoto()
{
    switch (SaverSettings.displayMode) {
        case DISPLAY_SELECT:
            return static_cast<uint16_t>(SaverSettings.photoIndex);
        case DISPLAY_CALENDAR:
            return CalendarPhoto();
        default:
            return 0;
    }
}

BOOL PhotoPath(uint16_t index, LPSTR path, size_t size)
{
    LPCSTR directory = SaverSettings.imageDir.data();
    LPCSTR name = PhotoName(index);
    const size_t directoryLength = static_cast<size_t>(lstrlen(directory));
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
