// Modal and modeless dialogs from the module's templates: DialogBox and its kin run the nested
// message loop, in which every message passes IsDialogMessage (and so the message-filter hook)
// before it is dispatched; the dialog is shown when the queue first runs dry, and the owner
// hears WM_ENTERIDLE while it stays dry. EndDialog ends the loop.
#include "dialogs/dialog_support.h"
#include "kernel/resources.h"
#include "win16/kernel.h"

namespace user {
namespace {

// Runs dialogs on top of create_dialog, either modally with a nested message loop or modelessly
// with the window handed straight back. The entry points narrow step by step: a template name
// becomes template data through find_template, a null template ends in -1 or 0, and the rest goes
// to modal_dialog or create_dialog. A modal dialog disables its owner before creation, and
// run_loop then pumps messages until the record is marked ended or the window is gone. EndDialog
// only marks, hides and wakes; run_loop does the destroying.
const DLGTEMPLATEDATA* find_template(HINSTANCE instance, LPCSTR name)
{
    const RESOURCEENTRY* entry = kernel::find_resource(instance, RT_DIALOG, name);
    return entry != nullptr ? static_cast<const DLGTEMPLATEDATA*>(entry->data) : nullptr;
}

// Any message may end or destroy the dialog, so the window, its record and the ended flag are all
// checked anew each time.
bool still_running(HWND dialog)
{
    DialogState* state = find_dialog(dialog);
    return IsWindow(dialog) && state != nullptr && !state->ended;
}

// Waits for the next message as the dialog manager does: the first time the queue is empty
// the dialog is shown, later the owner is told that the dialog idles. False on WM_QUIT.
bool next_message(HWND dialog, HWND owner, bool& shown, MSG& msg)
{
    while (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
        if (!shown) {
            shown = true;
            ShowWindow(dialog, SW_SHOWNORMAL);
            UpdateWindow(dialog);
            // Showing the dialog can queue new messages, so the queue is tested again before the
            // owner is told of any idling.
            continue;
        }
        if (owner != 0 && !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG)) {
            SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, MAKELPARAM(dialog, 0));
        }
        // The owner hears of idling once per wait; GetMessage below then blocks until something
        // arrives.
        break;
    }
    // Showing the dialog or WM_ENTERIDLE may have ended it. Waiting in GetMessage could then
    // block, so an empty message is returned and run_loop checks its condition again.
    if (!still_running(dialog)) {
        msg = MSG{};
        return true;
    }
    return GetMessage(&msg, 0, 0, 0) != FALSE;
}

int16_t run_loop(HWND dialog, HWND owner)
{
    bool shown = false;
    MSG msg{};
    while (still_running(dialog)) {
        if (!next_message(dialog, owner, shown, msg)) {
            // The quit message was taken by this inner loop, so it is posted again with the same
            // exit code for the loop outside. EndDialog then enables the owner and makes the
            // result 0.
            PostQuitMessage(static_cast<int16_t>(msg.wParam));
            EndDialog(dialog, 0);
            break;
        }
        // This is the empty message from next_message. The WM_NULL posted by EndDialog carries the
        // dialog's handle and is dispatched as usual.
        if (msg.message == WM_NULL && msg.hwnd == 0) {
            continue;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The result is read before DestroyWindow, because WM_NCDESTROY erases the record. A dialog
    // that went away without EndDialog gives -1.
    DialogState* state = find_dialog(dialog);
    int16_t result = state != nullptr && state->ended ? state->result : -1;
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace

int16_t modal_dialog(HINSTANCE instance, const DLGTEMPLATEDATA& dialog, HWND owner, DLGPROC proc,
                     LPARAM init_param)
{
    owner = top_level_owner(owner);
    bool disabled = false;
    // Only an owner that was enabled is disabled, so one that was already disabled, perhaps by an
    // outer dialog, is not enabled when this one ends.
    if (owner != 0 && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabled = true;
    }
    HWND window = create_dialog(instance, dialog, owner, proc, init_param);
    DialogState* state = window != 0 ? find_dialog(window) : nullptr;
    if (state == nullptr) {
        // No dialog exists to enable the owner later, so a failed creation has to undo the
        // disabling here.
        if (disabled) {
            EnableWindow(owner, TRUE);
        }
        return -1;
    }
    // EndDialog, even from WM_INITDIALOG, enables the owner again.
    state->owner_disabled = disabled && !state->ended;
    // owner_disabled is recorded only after create_dialog returns, so an EndDialog during
    // WM_INITDIALOG had no note to enable the owner and it is done here.
    if (disabled && state->ended) {
        EnableWindow(owner, TRUE);
    }
    return run_loop(window, owner);
}

}  // namespace user

int16_t WINAPI DialogBoxIndirectParam(HINSTANCE instance, const DLGTEMPLATEDATA* dialog, HWND owner,
                                      DLGPROC proc, LPARAM initParam)
{
    if (dialog == nullptr) {
        return -1;
    }
    return user::modal_dialog(instance, *dialog, owner, proc, initParam);
}

int16_t WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                              LPARAM initParam)
{
    return DialogBoxIndirectParam(instance, user::find_template(instance, templateName), owner,
                                  proc, initParam);
}

int16_t WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, const DLGTEMPLATEDATA* dialog, HWND owner,
                                      DLGPROC proc, LPARAM initParam)
{
    if (dialog == nullptr) {
        return 0;
    }
    HWND window = user::create_dialog(instance, *dialog, owner, proc, initParam);
    // create_dialog strips WS_VISIBLE, so a visible modeless dialog is shown only now, with its
    // controls and first focus in place.
    if (window != 0 && (dialog->style & WS_VISIBLE)) {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    return window;
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                              LPARAM initParam)
{
    return CreateDialogIndirectParam(instance, user::find_template(instance, templateName), owner,
                                     proc, initParam);
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

void WINAPI EndDialog(HWND dialog, int16_t result)
{
    user::DialogState* state = user::find_dialog(dialog);
    // A second call is ignored, so the first result stands.
    if (state == nullptr || state->ended) {
        return;
    }
    // Set before the focus moves: SetFocus below sends WM_SETFOCUS to the dialog, and
    // restore_focus would hand the focus back to a control if the dialog did not count as ended.
    state->ended = true;
    state->result = result;
    HWND owner = state->owner;
    // The owner is enabled before the dialog is hidden, so that it can take the activation again.
    if (state->owner_disabled) {
        state->owner_disabled = false;
        EnableWindow(owner, TRUE);
    }
    // Read before hiding, since hiding the active window can move the activation elsewhere.
    bool was_active = GetActiveWindow() == dialog;
    HWND focus = GetFocus();
    if (focus != 0 && IsChild(dialog, focus)) {
        SetFocus(dialog);
    }
    SetWindowPos(dialog, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (was_active && owner != 0 && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
    // Wakes a run_loop that is blocked in GetMessage, so that it notices the ended flag.
    PostMessage(dialog, WM_NULL, 0, 0);
}
