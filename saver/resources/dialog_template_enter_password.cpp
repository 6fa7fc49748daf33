// Template 2001: the Enter Password dialog. Its caption and position are replaced when it opens.
#include "resources/dialog_templates.h"

namespace {

// The edit field is the first row with WS_TABSTOP, so it takes the initial focus unless the dialog
// procedure chooses another control. Because OK is the default button, Enter pressed in the field
// acts as OK.
constexpr DLGITEMDATA ITEMS[] = {
    {"STATIC",
     "The screen saver you are using is password protected.  You must type in the screen saver "
     "password to turn off the screen saver.",
     NO_ID, LEFT_TEXT, 31, 3, 140, 40},
    {"STATIC", "Password:", PASSWORD_LABEL, LEFT_TEXT, 31, 45, 40, 14},
    {"EDIT", "", PASSWORD_EDIT, PASSWORD_FIELD, 71, 45, 80, 14},
    {"BUTTON", "OK", IDOK, DEFAULT_BUTTON, 31, 66, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, PUSH_BUTTON, 111, 66, 40, 14},
    {"STATIC", "", PASSWORD_ICON, ICON, 3, 3, 32, 32},
};

}  // namespace

// PASSWORD_DIALOG includes DS_SETFONT, which makes the point size and face name below take effect.
// Dialog units are measured from that font, so changing it rescales every control.
const DLGTEMPLATEDATA EnterPasswordTemplate = {
    PASSWORD_DIALOG,
    250,
    175,
    170,
    96,
    "Enter Password",
    nullptr,
    8,
    "MS Sans Serif",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
