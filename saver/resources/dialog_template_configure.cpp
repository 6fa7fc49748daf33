// Template 2003: the configuration dialog.
#include "resources/dialog_templates.h"

namespace {

constexpr DWORD GROUP_BOX = CHILD | BS_GROUPBOX;
constexpr DWORD RADIO_BUTTON = CHILD | BS_AUTORADIOBUTTON;
constexpr DWORD PHOTO_LIST = CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

constexpr DLGITEMDATA ITEMS[] = {
    {"BUTTON", "Co&lor Options", static_cast<UINT>(-1), GROUP_BOX, 4, 4, 60, 60},
    {"BUTTON", "Color", 2019, RADIO_BUTTON | WS_GROUP | WS_TABSTOP, 8, 24, 51, 12},
    {"BUTTON", "Grayscale", 2020, RADIO_BUTTON, 8, 40, 51, 12},
    {"BUTTON", "&Display Options", 2012, GROUP_BOX | WS_GROUP, 4, 68, 76, 50},
    {"BUTTON", "Cycle photos", 2004, RADIO_BUTTON | WS_GROUP | WS_TABSTOP, 8, 80, 60, 12},
    {"BUTTON", "Select photos", 2005, RADIO_BUTTON, 8, 92, 60, 12},
    {"BUTTON", "Calendar photos", 2006, RADIO_BUTTON, 8, 104, 60, 12},
    {"LISTBOX", "", 2017, PHOTO_LIST, 87, 72, 92, 43},
    {"BUTTON", "&Timer Controls", 2014, GROUP_BOX, 4, 120, 175, 32},
    {"STATIC", "Cycle delay in seconds:", static_cast<UINT>(-1), CHILD | SS_RIGHT, 14, 132, 120, 9},
    {"STATIC", "", 2007, CHILD | SS_LEFT | WS_BORDER, 139, 132, 15, 12},
    {"SCROLLBAR", "", 2009, CHILD | SBS_VERT | WS_TABSTOP, 154, 132, 9, 12},
    {"BUTTON", "Password Options", static_cast<UINT>(-1), GROUP_BOX, 4, 156, 175, 36},
    {"BUTTON", "&Password Protected", 108, CHILD | BS_AUTOCHECKBOX | WS_TABSTOP, 14, 172, 78, 10},
    {"BUTTON", "&Set Password...", 109, PUSH_BUTTON, 104, 168, 66, 16},
    {"BUTTON", "&Ok", IDOK, PUSH_BUTTON, 72, 8, 52, 16},
    {"BUTTON", "&Cancel", IDCANCEL, PUSH_BUTTON, 128, 8, 52, 16},
    {"BUTTON", "&Wallpaper", 2021, PUSH_BUTTON, 72, 28, 52, 16},
    {"BUTTON", "&Help", 1000, PUSH_BUTTON, 128, 28, 52, 16},
    {"BUTTON", "D&irectory...", 2022, PUSH_BUTTON, 72, 48, 52, 16},
    {"BUTTON", "&About...", 1002, PUSH_BUTTON, 128, 48, 51, 16},
};

}  // namespace

const DLGTEMPLATEDATA ConfigureTemplate = {
    CONFIGURE_STYLE,
    34,
    32,
    183,
    202,
    "Brevanto",
    nullptr,
    8,
    "Helv",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
