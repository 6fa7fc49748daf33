// Template 2000: the Change Password dialog.
#include "resources/dialog_templates.h"

namespace {

// The order of the rows matters. A label's mnemonic moves the focus to the next control that can
// take it, so each label must stand directly before its edit field, and the Tab key follows the
// same order.
constexpr DLGITEMDATA ITEMS[] = {
    {"STATIC", "&Old Password:", OLD_LABEL, LEFT_TEXT, 4, 3, 80, 14},
    {"EDIT", "", OLD_EDIT, PASSWORD_FIELD, 84, 3, 80, 14},
    {"STATIC", "&New Password:", NEW_LABEL, LEFT_TEXT, 4, 21, 80, 14},
    {"EDIT", "", NEW_EDIT, PASSWORD_FIELD, 84, 21, 80, 14},
    {"STATIC", "&Retype New Password:", RETYPE_LABEL, LEFT_TEXT, 4, 39, 80, 14},
    {"EDIT", "", RETYPE_EDIT, PASSWORD_FIELD, 84, 39, 80, 14},
    {"BUTTON", "OK", IDOK, DEFAULT_BUTTON, 4, 59, 40, 14},
    {"BUTTON", "&Help", PASSWORD_HELP_BUTTON, PUSH_BUTTON, 64, 59, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, PUSH_BUTTON, 124, 59, 40, 14},
};

}  // namespace

// The last row ends at 59 + 14 = 73 of 79 units, and another field at the spacing of 18 would need
// the buttons moved down and the height raised.
const DLGTEMPLATEDATA ChangePasswordTemplate = {
    PASSWORD_DIALOG,
    8,
    16,
    174,
    79,
    "Change Password",
    nullptr,
    8,
    "MS Sans Serif",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
