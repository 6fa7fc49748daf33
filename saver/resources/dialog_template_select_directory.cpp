// Template "SELECTDIRECTORY": the browse of directories for the photos.
#include "resources/dialog_templates.h"

namespace {

// LBS_NOTIFY is needed for the dialog to hear of selections and double-clicks in the list.
constexpr DWORD DIRECTORY_LIST_STYLE =
    CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// The list may reach down to 39 + 45 = 84, where the buttons start, so it cannot grow without
// moving them. Neither button is a default one; the dialog manager then sends IDOK for Enter.
constexpr DLGITEMDATA ITEMS[] = {
    {"LISTBOX", "", DIRECTORY_LIST, DIRECTORY_LIST_STYLE, 6, 39, 105, 45},
    {"BUTTON", "&OK", IDOK, PUSH_BUTTON, 18, 84, 33, 14},
    {"BUTTON", "&Cancel", IDCANCEL, PUSH_BUTTON, 63, 84, 33, 14},
    {"STATIC", "Selected directory.", NO_ID, LEFT_TEXT, 5, 6, 105, 8},
    {"STATIC", "", DIRECTORY_SHOWN, LEFT_TEXT, 6, 24, 105, 8},
};

}  // namespace

const DLGTEMPLATEDATA SelectDirectoryTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    44,
    36,
    116,
    102,
    "Select Image Directory",
    nullptr,
    8,
    "System",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
