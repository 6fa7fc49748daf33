// Template 2002: the Invalid Password box. Its caption is replaced when it opens.
#include "resources/dialog_templates.h"

namespace {

constexpr DLGITEMDATA ITEMS[] = {
    {"STATIC", "", PASSWORD_ICON, ICON, 3, 3, 0, 0},
    {"STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.", NO_ID,
     LEFT_TEXT, 40, 3, 130, 40},
    {"BUTTON", "OK", IDOK, DEFAULT_BUTTON, 70, 50, 40, 14},
};

}  // namespace

const DLGTEMPLATEDATA InvalidPasswordTemplate = {
    PASSWORD_DIALOG,
    8,
    16,
    174,
    79,
    "Invalid Password",
    nullptr,
    8,
    "MS Sans Serif",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
