// Template "ABOUTBOX": the saver's name, its version and its credits around the module's icon.
#include "resources/dialog_templates.h"

namespace {

constexpr DWORD CENTRED_TEXT = CHILD | SS_CENTER;

// In a static control with SS_ICON the text "#100" is a resource number, so it must stay equal to
// SAVER_ICON_ID. It is a literal here and does not follow a change of that constant.
constexpr DLGITEMDATA ITEMS[] = {
    {"STATIC", "Brevanto", NO_ID, CENTRED_TEXT, 5, 5, 159, 10},
    {"STATIC", "Version 2.3", NO_ID, CENTRED_TEXT, 5, 18, 159, 10},
    {"STATIC", "Copyright \xA9 The Brevanto developers", NO_ID, CENTRED_TEXT, 5, 27, 159, 10},
    {"STATIC", "#100", NO_ID, ICON, 15, 5, 18, 20},
    {"STATIC", "Written by the VORNELIX developers", NO_ID, CENTRED_TEXT, 4, 72, 159, 10},
    {"BUTTON", "&Ok", IDOK, DEFAULT_BUTTON, 56, 88, 50, 15},
    {"STATIC", "Image expansion by the WIMJEXP library", NO_ID, CENTRED_TEXT, 4, 52, 160, 20},
    {"STATIC", "Sample photos made for this saver", NO_ID, CENTRED_TEXT, 8, 40, 154, 11},
};

}  // namespace

// Sizes are in dialog units: the button ends at 88 + 15 = 103 of the height of 107, so a further
// row of text needs a taller dialog.
const DLGTEMPLATEDATA AboutTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    28,
    41,
    168,
    107,
    "About",
    nullptr,
    8,
    "System",
    ITEMS,
    static_cast<UINT>(std::size(ITEMS)),
};
