// "FALSE_CONFIGURE": the hidden dialog whose sorted list box the image directory is listed
// into. It stands where the configuration dialog stands, and ends before it is ever shown.
#include "resources/dialog_templates.h"

namespace {

constexpr DLGITEMDATA ITEMS[] = {
    {"LISTBOX", "", PHOTO_LIST_BOX, CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 87, 72,
     92, 40},
};

}  // namespace

const DLGTEMPLATEDATA FalseConfigureTemplate = {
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
