#include "host/help_key_hook.h"

#include "host/saver_globals.h"

FARPROC HookProcInstance = nullptr;
HHOOK NextHook = nullptr;

namespace {

LRESULT HandOn(int16_t code, WPARAM wParam, LPARAM lParam)
{
    return static_cast<LRESULT>(DefHookProc(code, wParam, lParam, &NextHook));
}

// The first window without WS_CHILD on the way up from a control: the dialog.
HWND DialogOf(HWND window)
{
    while (GetWindowLong(window, GWL_STYLE) & WS_CHILD) {
        const HWND parent = static_cast<HWND>(GetWindowWord(window, GWW_HWNDPARENT));
        if (parent == 0) {
            break;
        }
        window = parent;
    }
    return window;
}

}  // namespace

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam)
{
    if (code < 0) {
        return HandOn(code, wParam, lParam);
    }
    if (code != MSGF_DIALOGBOX) {
        return 0;
    }
    const MSG* msg = LParamToPtr<const MSG*>(lParam);
    // A key message without a window has no dialog to go to; it takes its normal course.
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->wParam != VK_F1 || msg->hwnd == 0) {
        return HandOn(code, wParam, lParam);
    }
    PostMessage(DialogOf(msg->hwnd), HelpMessage, 0, 0);
    return 1;
}
