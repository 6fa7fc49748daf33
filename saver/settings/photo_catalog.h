// The photo catalogue: the names of the image directory's ".IMJ" files in sorted order. The
// configuration dialog's labels are in config/photo_labels.h, the choice of the photo to show
// in slideshow/photo_choice.h.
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

// True past the last name of the list (the first empty slot) and past the last slot.
bool SlotEmpty(int16_t index);
// Fills the catalogue from imageDir through the dialog's list box PHOTO_LIST_BOX, a relative
// imageDir first made whole against the directory the task started in.
void ListPhotos(HWND dialog);
// imageDir, a backslash and the name at index (empty past the end of the list). A path that
// would not fit the buffer is never cut: the buffer is left empty, which no decoder can open,
// and the result is FALSE.
BOOL PhotoPath(uint16_t index, LPSTR path, size_t size);
