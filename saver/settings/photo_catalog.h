// The photo catalogue: the names of the image directory's ".IMJ" files in sorted order, the
// labels of the configuration dialog, and the choice of the photo to show for each display mode.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "settings/settings_store.h"

inline constexpr int16_t PHOTO_SLOTS = 1000;
// A slot holds a whole file name (at most 255 bytes) and its NUL; an empty slot starts with 0.
inline constexpr size_t PHOTO_NAME_SIZE = 256;
// Room for the longest image directory, a backslash and the longest name.
inline constexpr size_t PHOTO_PATH_SIZE = sizeof(SaverSettings.imageDir) + PHOTO_NAME_SIZE;

extern std::array<std::array<char, PHOTO_NAME_SIZE>, PHOTO_SLOTS> PhotoCatalog;

// The local date as the run time gives it: month 1..12, year counted from 1900.
struct CalendarDate {
    int16_t month;
    int16_t yearsSince1900;
};
// The clock read as local calendar time; tests put a fixed date in its place.
extern CalendarDate (*CurrentDate)();
CalendarDate LocalDate();

void ListPhotos(HWND dialog);
// The labels of the catalogue in the list box, each carrying its photo's index as its item
// data; the label of photoIndex is selected, none when the catalogue is shorter.
void FillPhotoList(HWND dialog);
uint16_t CalendarPhoto();
uint16_t ChoosePhoto();
// imageDir, a backslash and the name at index (empty past the end of the list). A path that
// would not fit the buffer is never cut: the buffer is left empty, which no decoder can open,
// and the result is FALSE.
BOOL PhotoPath(uint16_t index, LPSTR path, size_t size);
