// The numbers and names by which the module's dialogs, controls, icon and bitmap are found, as
// a resource script's header would give them: the templates, the dialog procedures, the
// settings and the tests all use these names.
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

// A control that is never reached by its identifier.
inline constexpr UINT NO_ID = static_cast<UINT>(-1);

// The configuration dialog (2003). The radio buttons' identifiers are also the values of
// displayMode and colorFlag that control.ini stores.
inline constexpr uint16_t DISPLAY_CYCLE = 2004;
inline constexpr uint16_t DISPLAY_SELECT = 2005;
inline constexpr uint16_t DISPLAY_CALENDAR = 2006;
inline constexpr uint16_t COLOR_COLOR = 2019;
inline constexpr uint16_t COLOR_GRAYSCALE = 2020;
inline constexpr int16_t DISPLAY_GROUP = 2012;
inline constexpr int16_t TIMER_GROUP = 2014;
inline constexpr int16_t CYCLE_DELAY_TEXT = 2007;
inline constexpr int16_t CYCLE_DELAY_ARROWS = 2009;
inline constexpr int16_t PASSWORD_CHECK_BOX = 108;
inline constexpr int16_t SET_PASSWORD_BUTTON = 109;
inline constexpr int16_t CONFIGURE_HELP_BUTTON = 1000;
inline constexpr int16_t ABOUT_BUTTON = 1002;
inline constexpr int16_t WALLPAPER_BUTTON = 2021;
inline constexpr int16_t DIRECTORY_BUTTON = 2022;
// The list box that the listing fills, in the configuration dialog and in FALSE_CONFIGURE.
inline constexpr int16_t PHOTO_LIST_BOX = 2017;

// The Change Password dialog (2000).
inline constexpr int16_t OLD_LABEL = 100;
inline constexpr int16_t NEW_LABEL = 101;
inline constexpr int16_t RETYPE_LABEL = 102;
inline constexpr int16_t OLD_EDIT = 104;
inline constexpr int16_t NEW_EDIT = 105;
inline constexpr int16_t RETYPE_EDIT = 106;
inline constexpr int16_t PASSWORD_HELP_BUTTON = 109;

// The Enter Password (2001) and Invalid Password (2002) dialogs.
inline constexpr int16_t PASSWORD_LABEL = 103;
inline constexpr int16_t PASSWORD_EDIT = 107;
inline constexpr int16_t PASSWORD_ICON = 108;

// The image directory dialog.
inline constexpr int16_t DIRECTORY_SHOWN = 100;
inline constexpr int16_t DIRECTORY_LIST = 101;
