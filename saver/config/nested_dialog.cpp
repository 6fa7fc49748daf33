/*
 * Runs a modal dialog and drops DialogBox's result, so TRUE also follows a dialog that was
 * cancelled.
 */
#include "config/nested_dialog.h"

#include "host/saver_globals.h"

BOOL RunNestedDialog(LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(procedure), AppInstance);
    if (instance == nullptr) {
        return FALSE;
    }
    DialogBox(AppInstance, templateName, owner, reinterpret_cast<DLGPROC>(instance));
    FreeProcInstance(instance);
    return TRUE;
}
