/*
 * Runs the configuration dialog modally and reports only whether it could be started.
 */
#include "host/configure_mode.h"

#include "config/configure_dialog.h"
#include "host/saver_globals.h"
#include "resources/resource_ids.h"

BOOL RunConfigureDialog(HINSTANCE instance, BOOL owned)
{
    FARPROC dialogProc =
        MakeProcInstance(reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance);
    if (dialogProc == nullptr) {
        return FALSE;
    }
    const HWND owner = owned ? GetActiveWindow() : 0;
    SaverWindow = 0;
    DialogBox(instance, MAKEINTRESOURCE(CONFIGURE_DIALOG), owner,
              reinterpret_cast<DLGPROC>(dialogProc));
    // DialogBox returns only once the dialog has closed, so the instance is no longer called here.
    FreeProcInstance(dialogProc);
    return TRUE;
}
