// Template 2003: the configuration dialog, for now with its caption and its OK and Cancel
// buttons only.
#include "resources/dialog_templates.h"

namespace {

constexpr DLGITEMDATA ITEMS[] = {
    {"BUTTON", "&Ok", IDOK, PUSH_BUTTON, 72, 8, 52, 16},
    {"BUTTON", "&Cancel", IDCANCEL, PUSH_BUTTON, 128, 8, 52, 16},
};

}  // namespace

const DLGTEMPLATEDATA ConfigureTemplate = {
    CONFIGURE_STYLE, 34, 32, 183, 202, "Brevanto", nullptr, 8, "Helv",
    ITEMS,           static_cast<UINT>(std::size(ITEMS)),
};
