// The image directory dialog: a browse of directories that starts at the image directory, and
// on OK stores the directory it shows as "IMAGE DIR" at once.
#pragma once

#include <windows.h>

#include <array>

#include "resources/resource_ids.h"
#include "settings/settings_store.h"

// Only drives and directories are listed, no files.
inline constexpr UINT DIRECTORY_LISTING = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;

// The working path handed to the listing, which also receives the double-clicked entry.
extern std::array<char, IMAGE_DIR_SIZE> DirectorySpec;

BOOL CALLBACK SELECTDIRECTORY(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
