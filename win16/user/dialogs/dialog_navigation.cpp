// How the focus moves among a dialog's controls: the tab order over WS_TABSTOP controls, the
// groups that WS_GROUP starts, and the default push button's look following the focus.
#include <algorithm>

#include "dialogs/dialog_support.h"

namespace user {
namespace {

// Works out which control comes next and keeps the default push button's look in step with the
// focus. dialog_children lists the dialog's direct children, and the group, tab and arrow searches
// walk that list, rebuilt on each call. note_control_focus restyles buttons from the dialog's
// DialogState record but leaves the recorded default id alone.
LONG style_of(HWND window)
{
    return GetWindowLong(window, GWL_STYLE);
}

bool usable(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window);
}

// The dialog's own child that is the control or holds it.
HWND direct_child(HWND dialog, HWND window)
{
    // Climbs from a nested window, such as the edit control of a combo box, to the child that
    // stands in the tab order; yields 0 when the dialog is not among its ancestors.
    while (window != 0 && GetParent(window) != dialog) {
        window = GetParent(window);
    }
    return window;
}

LRESULT dialog_code(HWND control)
{
    return SendMessage(control, WM_GETDLGCODE, 0, 0);
}

void set_button_style(HWND button, UINT kind)
{
    SendMessage(button, BM_SETSTYLE, static_cast<WPARAM>(kind), TRUE);
}

// Gives the default look to `target` (when it is a push button) and takes it from the others.
void move_default_look(HWND dialog, HWND target)
{
    for (HWND child : dialog_children(dialog)) {
        if (child != target && (dialog_code(child) & DLGC_DEFPUSHBUTTON)) {
            set_button_style(child, BS_PUSHBUTTON);
        }
    }
    if (target != 0 && (dialog_code(target) & DLGC_UNDEFPUSHBUTTON)) {
        set_button_style(target, BS_DEFPUSHBUTTON);
    }
}

}  // namespace

std::vector<HWND> dialog_children(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

std::vector<HWND> dialog_group(HWND control)
{
    std::vector<HWND> siblings = dialog_children(GetParent(control));
    auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end()) {
        return {control};
    }
    auto first = at;
    while (first != siblings.begin() && !(style_of(*first) & WS_GROUP)) {
        --first;
    }
    // The end search starts one past the control, so its own WS_GROUP does not end the group. With
    // A and D marked among A B C D, both A and C give A B C.
    auto last = at + 1;
    while (last != siblings.end() && !(style_of(*last) & WS_GROUP)) {
        ++last;
    }
    return std::vector<HWND>(first, last);
}

HWND first_dialog_control(HWND dialog)
{
    std::vector<HWND> children = dialog_children(dialog);
    for (HWND child : children) {
        if (usable(child) && (style_of(child) & WS_TABSTOP)) {
            return child;
        }
    }
    for (HWND child : children) {
        if (usable(child)) {
            return child;
        }
    }
    return 0;
}

void note_control_focus(HWND control)
{
    HWND dialog = GetParent(control);
    DialogState* state = find_dialog(dialog);
    if (state == nullptr) {
        return;
    }
    if (dialog_code(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        move_default_look(dialog, control);
        return;
    }
    // Focus on anything but a push button gives the look back to the recorded default; without
    // one, no push button keeps it.
    HWND default_button =
        state->has_default_id ? GetDlgItem(dialog, static_cast<int16_t>(state->default_id)) : 0;
    move_default_look(dialog, default_button);
}

void set_dialog_focus(HWND control)
{
    SetFocus(control);
    // The focus is read back because handling the change may have moved it on.
    if (GetFocus() == control && (dialog_code(control) & DLGC_HASSETSEL)) {
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
}

}  // namespace user

using user::dialog_children;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> children = dialog_children(dialog);
    int count = static_cast<int>(children.size());
    HWND start = user::direct_child(dialog, control);
    auto at = std::find(children.begin(), children.end(), start);
    // A control outside the list starts just beyond an end, at -1 or count, so the first step
    // lands on the first or the last child.
    int index =
        at == children.end() ? (previous ? count : -1) : static_cast<int>(at - children.begin());
    for (int step = 1; step <= count; ++step) {
        // The second modulo lifts negative remainders: with 4 children, stepping back from index 0
        // gives -1, then 3.
        int i = ((previous ? index - step : index + step) % count + count) % count;
        HWND child = children[static_cast<size_t>(i)];
        if (user::usable(child) && (GetWindowLong(child, GWL_STYLE) & WS_TABSTOP)) {
            return child;
        }
    }
    return control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND start = user::direct_child(dialog, control);
    if (start == 0) {
        return control;
    }
    std::vector<HWND> group = user::dialog_group(start);
    int count = static_cast<int>(group.size());
    int index = static_cast<int>(std::find(group.begin(), group.end(), start) - group.begin());
    // WS_TABSTOP plays no part here. The loop stops short of start itself, so with no other usable
    // member the given control comes back, which move_in_group reads as nowhere to go.
    for (int step = 1; step < count; ++step) {
        int i = ((previous ? index - step : index + step) % count + count) % count;
        HWND child = group[static_cast<size_t>(i)];
        if (user::usable(child)) {
            return child;
        }
    }
    return control;
}
