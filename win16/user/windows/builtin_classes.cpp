// The classes every program finds registered: the dialog class, whose procedure is DefDlgProc
// and which saves the bits it covers, the standard controls and the popup of system menus.
#include "windows/builtin_classes.h"

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/list_box.h"
#include "controls/scroll_bar.h"
#include "controls/static_control.h"
#include "dialogs/dialog_support.h"
#include "menus/system_menu_items.h"
#include "win16/user.h"

namespace user {
namespace {

void register_class(LPCSTR name, WNDPROC proc, UINT style, int16_t extra, LPCSTR cursor)
{
    WNDCLASS window_class{};
    window_class.style = style | CS_GLOBALCLASS;
    window_class.lpfnWndProc = proc;
    window_class.cbWndExtra = extra;
    window_class.hCursor = LoadCursor(0, cursor);
    window_class.lpszClassName = name;
    RegisterClass(&window_class);
}

LRESULT CALLBACK dialog_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(window, message, wParam, lParam);
}

}  // namespace

void register_builtin_classes()
{
    register_class(DIALOG_CLASS, dialog_proc, CS_SAVEBITS | CS_DBLCLKS, DLGWINDOWEXTRA, IDC_ARROW);
    register_class("BUTTON", button_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW);
    register_class("STATIC", static_proc, 0, 0, IDC_ARROW);
    register_class("EDIT", edit_proc, CS_DBLCLKS, 0, IDC_IBEAM);
    register_class("LISTBOX", list_box_proc, CS_DBLCLKS, 0, IDC_ARROW);
    register_class("SCROLLBAR", scroll_bar_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW);
    register_popup_menu_class();
}

}  // namespace user
