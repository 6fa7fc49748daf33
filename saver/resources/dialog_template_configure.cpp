// Template 2003: the configuration dialog.
#include "resources/dialog_templates.h"

namespace {

constexpr DWORD GROUP_BOX = CHILD | BS_GROUPBOX;
// Choosing an automatic radio button clears the others of its group. WS_GROUP is therefore left
// out here and added only to the first button of each set; putting it in this constant would make
// every button a group of its own.
constexpr DWORD RADIO_BUTTON = CHILD | BS_AUTORADIOBUTTON;
// With LBS_SORT the box orders the strings added to it, so an entry's index is its sorted position
// and not the order of adding. LBS_NOTIFY is what makes it report selections to the dialog.
constexpr DWORD PHOTO_LIST = CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// The delay text ends at 139 + 15 = 154, exactly where the scroll bar begins, so the two look like
// one spin control and must be moved together. No row after the display buttons has WS_GROUP, so a
// radio button added below them would join their set.
constexpr DLGITEMDATA ITEMS[] = {
    {"BUTTON", "Co&lor Options", NO_ID, GROUP_BOX, 4, 4, 60, 60},
    {"BUTTON", "Color", COLOR_COLOR, RADIO_BUTTON | WS_GROUP | WS_TABSTOP, 8, 24, 51, 12},
    {"BUTTON", "Grayscale", COLOR_GRAYSCALE, RADIO_BUTTON, 8, 40, 51, 12},
    {"BUTTON", "&Display Options", DISPLAY_GROUP, GROUP_BOX | WS_GROUP, 4, 68, 76, 50},
    {"BUTTON", "Cycle photos", DISPLAY_CYCLE, RADIO_BUTTON | WS_GROUP | WS_TABSTOP, 8, 80, 60, 12},
    {"BUTTON", "Select photos", DISPLAY_SELECT, RADIO_BUTTON, 8, 92, 60, 12},
    {"BUTTON", "Calendar photos", DISPLAY_CALENDAR, RADIO_BUTTON, 8, 104, 60, 12},
    {"LISTBOX", "", PHOTO_LIST_BOX, PHOTO_LIST, 87, 72, 92, 43},
    {"BUTTON", "&Timer Controls", TIMER_GROUP, GROUP_BOX, 4, 120, 175, 32},
    {"STATIC", "Cycle delay in seconds:", NO_ID, CHILD | SS_RIGHT, 14, 132, 120, 9},
    {"STATIC", "", CYCLE_DELAY_TEXT, CHILD | SS_LEFT | WS_BORDER, 139, 132, 15, 12},
    {"SCROLLBAR", "", CYCLE_DELAY_ARROWS, CHILD | SBS_VERT | WS_TABSTOP, 154, 132, 9, 12},
    {"BUTTON", "Password Options", NO_ID, GROUP_BOX, 4, 156, 175, 36},
    {"BUTTON", "&Password Protected", PASSWORD_CHECK_BOX, CHILD | BS_AUTOCHECKBOX | WS_TABSTOP, 14,
     172, 78, 10},
    {"BUTTON", "&Set Password...", SET_PASSWORD_BUTTON, PUSH_BUTTON, 104, 168, 66, 16},
    {"BUTTON", "&Ok", IDOK, PUSH_BUTTON, 72, 8, 52, 16},
    {"BUTTON", "&Cancel", IDCANCEL, PUSH_BUTTON, 128, 8, 52, 16},
    {"BUTTON", "&Wallpaper", WALLPAPER_BUTTON, PUSH_BUTTON, 72, 28, 52, 16},
    {"BUTTON", "&Help", CONFIGURE_HELP_BUTTON, PUSH_BUTTON, 128, 28, 52, 16},
    {"BUTTON", "D&irectory...", DIRECTORY_BUTTON, PUSH_BUTTON, 72, 48, 52, 16},
    {"BUTTON", "&About...", ABOUT_BUTTON, PUSH_BUTTON, 128, 48, 51, 16},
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
