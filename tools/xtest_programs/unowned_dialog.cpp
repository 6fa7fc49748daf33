// A program for the real-display tests: a modal dialog box without an owner, which stands on
// the desktop as a window of its own. OK ends the program with 1, Cancel with 2.
#include <win16/module.h>
#include <windows.h>

namespace {

// This name ties the resource entry to the DialogBox call, so both use the one constant.
const char TEST_DIALOG[] = "DISPLAYTEST";

// The order of the items is also the Tab order. OK is the default button, so Enter presses it, and
// the button ids are the values the dialog procedure receives in wParam.
const DLGITEMDATA TEST_DIALOG_ITEMS[] = {
    {"STATIC", "A dialog box without an owner.", 100, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 140,
     10},
    {"EDIT", "typed here", 101, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 26, 140, 12},
    {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 30, 46, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 90, 46, 40,
     14},
};

// DS_SETFONT is what makes the point size and "Helv" count. Positions and sizes are in dialog
// units, which scale with that font, and the item count follows the array.
const DLGTEMPLATEDATA TEST_DIALOG_TEMPLATE = {
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
    40,
    30,
    160,
    68,
    "Display Test",
    nullptr,
    8,
    "Helv",
    TEST_DIALOG_ITEMS,
    sizeof TEST_DIALOG_ITEMS / sizeof TEST_DIALOG_ITEMS[0],
};

const RESOURCEENTRY ENTRIES[] = {
    {RT_DIALOG, TEST_DIALOG, &TEST_DIALOG_TEMPLATE, sizeof TEST_DIALOG_TEMPLATE},
};

BOOL CALLBACK TESTDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
        case WM_INITDIALOG:
            // TRUE leaves the first focus to the dialog manager, which gives it to the first
            // control with WS_TABSTOP, the edit field.
            return TRUE;
        case WM_COMMAND:
            // The edit field also sends WM_COMMAND, with id 101, as its text changes; that falls
            // through to FALSE and the dialog stays open.
            if (wParam == IDOK || wParam == IDCANCEL) {
                // The id given here becomes DialogBox's return value and so the program's exit
                // code.
                EndDialog(dialog, static_cast<int16_t>(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

const MODULERESOURCES ModuleResources = {"XTDIALOG", ENTRIES, sizeof ENTRIES / sizeof ENTRIES[0]};

int16_t PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t)
{
    // The dialog manager calls the procedure through this instance thunk, so it is freed only
    // after the modal DialogBox has returned.
    auto proc = reinterpret_cast<DLGPROC>(
        MakeProcInstance(reinterpret_cast<FARPROC>(TESTDIALOGPROC), instance));
    int16_t result = DialogBox(instance, TEST_DIALOG, 0, proc);
    FreeProcInstance(reinterpret_cast<FARPROC>(proc));
    return result;
}
