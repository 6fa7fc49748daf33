// The configuration dialog's labels of the photo catalogue: "Photo - " and four characters of
// each name.
#pragma once

#include <windows.h>

// The labels of the catalogue in the list box, each carrying its photo's index as its item
// data; the label of photoIndex is selected, none when the catalogue is shorter.
void FillPhotoList(HWND dialog);
