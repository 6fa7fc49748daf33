// The dialog manager's internals that controls and the message box use. Not part of the API.
#pragma once

#include <vector>

#include "win16/resources.h"
#include "win16/user.h"

namespace user {

// The class of every dialog whose template names none.
constexpr const char* DIALOG_CLASS = "#32770";

// The controls of the group that holds the control: from the nearest WS_GROUP control at or
// before it up to the next one, in creation order.
std::vector<HWND> dialog_group(HWND control);
std::vector<HWND> dialog_children(HWND dialog);
// Called by a control that gets the focus: the default push button's look follows the focus.
void note_control_focus(HWND control);
// Moves the focus to a control of the dialog, selecting an edit control's whole text.
void set_dialog_focus(HWND control);

// The dialog manager's record of one dialog.
struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = 0;      // made from the template's font, freed with the dialog
    int16_t base_x = 0;  // dialog base units of that font
    int16_t base_y = 0;
    UINT default_id = 0;
    bool has_default_id = false;
    HWND saved_focus = 0;
    HWND owner = 0;
    bool owner_disabled = false;  // the modal loop disabled the owner and enables it again
    bool ended = false;
    int16_t result = 0;
};

DialogState* find_dialog(HWND dialog);
// The control that gets the focus first: the first visible, enabled WS_TABSTOP control, else
// the first visible, enabled control; 0 when there is none.
HWND first_dialog_control(HWND dialog);
// A dialog's owner is the top-level window that holds the window given as its owner.
HWND top_level_owner(HWND window);
// MulDiv: value * numerator / denominator, rounded to the nearest.
int16_t mul_div(int value, int numerator, int denominator);
// The template's font (DS_SETFONT) at the screen's dots per inch; 0 when it names none.
HFONT make_template_font(const DLGTEMPLATEDATA& dialog);
// Dialog base units (x in quarters, y in eighths of a character) of the template's font, or of
// the system font when it names none; they grow with the screen's dots per inch as the rest of
// the look does (dialog_font.cpp says why).
void template_base_units(const DLGTEMPLATEDATA& dialog, int16_t& base_x, int16_t& base_y);
void system_base_units(int16_t& base_x, int16_t& base_y);

// The next window that reaches DefDlgProc without a record takes this one: create_dialog
// sets it just before it makes the dialog's window.
void expect_dialog(const DialogState& state);
void cancel_expected_dialog();

// Builds a dialog from a template, hidden; 0 when it or one of its controls cannot be made.
HWND create_dialog(HINSTANCE instance, const DLGTEMPLATEDATA& dialog, HWND owner, DLGPROC proc,
                   LPARAM init_param);
// Runs a dialog modally: the owner disabled, the nested message loop until EndDialog; returns
// the value given to EndDialog, or -1 when the dialog cannot be made.
int16_t modal_dialog(HINSTANCE instance, const DLGTEMPLATEDATA& dialog, HWND owner, DLGPROC proc,
                     LPARAM init_param);

}  // namespace user
