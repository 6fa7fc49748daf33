// The numbers and names by which the module's dialogs, icon and bitmap are found.
#pragma once

#include <windows.h>

inline constexpr UINT CHANGE_PASSWORD_DIALOG = 2000;
inline constexpr UINT ENTER_PASSWORD_DIALOG = 2001;
inline constexpr UINT INVALID_PASSWORD_DIALOG = 2002;
inline constexpr UINT CONFIGURE_DIALOG = 2003;
inline constexpr LPCSTR FALSE_CONFIGURE_TEMPLATE = "FALSE_CONFIGURE";
inline constexpr LPCSTR ABOUT_BOX_TEMPLATE = "ABOUTBOX";
inline constexpr LPCSTR SELECT_DIRECTORY_TEMPLATE = "SELECTDIRECTORY";
inline constexpr UINT SAVER_ICON_ID = 100;
inline constexpr LPCSTR LOADING_BITMAP_NAME = "BM_LOADING";
