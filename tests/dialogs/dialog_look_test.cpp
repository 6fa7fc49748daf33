// The look of a dialog built from a template with every kind of control, against a golden
// image: the default and a disabled push button, a focused edit with a masked password, a
// checked radio button and check box, a list with a selection, texts, an icon, a group box and
// a scroll bar; on a screen of 96 dpi and on one of 192, where all of it is twice as large.
#include <ostream>
#include <string>

#include "dialog_fixture.h"
#include "test_support/case_name.h"

namespace dialogs_test {
namespace {

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// Positions and sizes are in dialog units, which scale with the font and so with the screen's dpi.
// The icon may be given as 0 by 0 because an SS_ICON control takes its size from the icon. The
// check box's id comes to 1108, which keeps it apart from the icon's 108; the init hook addresses
// both by these numbers.
const DLGITEMDATA LOOK_ITEMS[] = {
    {"STATIC", "", 108, CHILD | SS_ICON, 6, 6, 0, 0},
    {"STATIC", "Left-aligned text", static_cast<UINT>(-1), CHILD | SS_LEFT | WS_GROUP, 36, 6, 90,
     8},
    {"STATIC", "Centred", static_cast<UINT>(-1), CHILD | SS_CENTER | WS_GROUP, 36, 16, 90, 8},
    {"STATIC", "Right", static_cast<UINT>(-1), CHILD | SS_RIGHT | WS_GROUP, 36, 26, 90, 8},
    {"STATIC", "&Password:", static_cast<UINT>(-1), CHILD | SS_LEFT | WS_GROUP, 6, 42, 40, 10},
    {"EDIT", "", 107, CHILD | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 50, 40, 80, 14},
    {"BUTTON", "Co&lor Options", static_cast<UINT>(-1), CHILD | BS_GROUPBOX | WS_GROUP, 6, 60, 70,
     44},
    {"BUTTON", "Color", 2019, CHILD | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 72, 60, 12},
    {"BUTTON", "Grayscale", 2020, CHILD | BS_AUTORADIOBUTTON, 10, 86, 60, 12},
    {"BUTTON", "&Password Protected", 108 + 1000, CHILD | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
     82, 62, 90, 10},
    {"LISTBOX", "", 2017, CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 82,
     76, 92, 43},
    {"STATIC", " 10", 2007, CHILD | SS_LEFT | WS_BORDER | WS_GROUP, 140, 40, 15, 12},
    {"SCROLLBAR", "", 2009, CHILD | SBS_VERT | WS_TABSTOP, 155, 40, 9, 12},
    {"BUTTON", "&Ok", IDOK, CHILD | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 6, 124, 40, 14},
    {"BUTTON", "&Cancel", IDCANCEL, CHILD | BS_PUSHBUTTON | WS_TABSTOP, 52, 124, 40, 14},
    {"BUTTON", "&Set Password...", 109, CHILD | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 98, 124,
     76, 14},
};
const DLGTEMPLATEDATA LOOK_DIALOG = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    10,
    10,
    180,
    144,
    "Brevanto",
    nullptr,
    8,
    "Helv",
    LOOK_ITEMS,
    sizeof LOOK_ITEMS / sizeof LOOK_ITEMS[0]};

// `golden` is a file name without its extension, used both for the reference image and for the
// screenshot that is saved.
struct LookCase {
    const char* name;
    int dpi;
    const char* golden;
};

void PrintTo(const LookCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogLook : public DialogFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    // The dpi must be set in the constructor, since SetUp, which runs next, builds the display
    // from it.
    DialogLook() { m_dpi = GetParam().dpi; }
};

TEST_P(DialogLook, EveryKindOfControlAsWindows31DrewThem)
{
    // Brings the controls into the state that the golden image shows; a change here needs new
    // images at both resolutions.
    recorder.on_init = [](HWND dialog) {
        SendDlgItemMessage(dialog, 108, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
        CheckRadioButton(dialog, 2019, 2020, 2020);
        CheckDlgButton(dialog, 1108, 1);
        for (const char* label :
             {"Photo - 9301", "Photo - 9302", "Photo - 9303", "Photo - 9304", "Photo - 9305"}) {
            SendDlgItemMessage(dialog, 2017, LB_ADDSTRING, 0, PtrToLParam(label));
        }
        // The labels are added in sorted order, so LBS_SORT leaves them in place and index 1 is
        // "Photo - 9302".
        SendDlgItemMessage(dialog, 2017, LB_SETCURSEL, 1, 0);
        SetDlgItemText(dialog, 107, "secret");
        SetFocus(GetDlgItem(dialog, 107));
        // Start and end are both 6, the length of "secret": an empty selection with the caret at
        // the end, so no highlight is drawn.
        SendDlgItemMessage(dialog, 107, EM_SETSEL, 0, MAKELPARAM(6, 6));
        // FALSE tells the dialog manager that the focus is already set; with TRUE it would set the
        // focus itself.
        return FALSE;
    };
    ::testing::AssertionResult look = ::testing::AssertionFailure() << "never shown";
    const std::string golden = std::string(GetParam().golden) + ".png";
    // The screenshot is saved before the comparison, so a mismatch leaves the actual picture in
    // the build directory to look at. If this step never runs, `look` keeps its initial failure.
    then([&] {
        m_platform->save_screenshot(VORNELIX_BINARY_DIR "/" + golden);
        look = test_support::matches_golden(*m_platform,
                                            VORNELIX_SOURCE_DIR "/tests/dialogs/golden/" + golden);
    });
    // Queued after the picture is taken; Escape arrives as IDCANCEL, which ends the dialog.
    key(VK_ESCAPE);
    DialogBoxIndirectParam(0, &LOOK_DIALOG, 0, RecordingProc, 0);
    EXPECT_TRUE(look);
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogLook,
                         ::testing::Values(LookCase{"At96Dpi", 96, "controls_dialog"},
                                           LookCase{"At192Dpi", 192, "controls_dialog_192"}),
                         test_support::case_name);

}  // namespace
}  // namespace dialogs_test
