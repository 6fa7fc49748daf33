// The saver's pictures, made by tools/art: the loading bitmap (the bytes of a Windows bitmap
// file, 164 x 72, 8 bits with a 256-entry colour table) and the module's icon.
#pragma once

#include <windows.h>

extern const BYTE LOADING_BITMAP[];
extern const DWORD LOADING_BITMAP_SIZE;
extern const ICONDATA SAVER_ICON;
