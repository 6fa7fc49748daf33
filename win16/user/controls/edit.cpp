// The EDIT class, single-line: typing, Backspace, Delete, Home, End and the arrows (Shift
// extends the selection), selection with the mouse, password masking (ES_PASSWORD), upper and
// lower case (ES_UPPERCASE, ES_LOWERCASE), the typing limit (EM_LIMITTEXT, EN_MAXTEXT) and,
// without ES_AUTOHSCROLL, no typing past the control's width. A change by the user or by
// WM_SETTEXT sends EN_UPDATE before it is shown and EN_CHANGE after. A password field
// (ES_PASSWORD) keeps its text in its own buffer alone, and wipes every buffer that held it as
// the text changes and as the control ends, so that an emptied field leaves no password behind.
// Not done: multi-line editing, the clipboard, undo.
#include "controls/edit.h"

#include <cstring>

#include "controls/control_state.h"
#include "controls/edit_state.h"
#include "dialogs/dialog_support.h"
#include "win16/far_pointer.h"
#include "win16/kernel.h"

namespace user {
namespace {

// An unordered_map keeps references to its elements valid while others are added, so a handler's
// EditState& survives the creation of further edit controls. It ends with forget().
ControlStates<EditState> s_states;

LONG style_of(HWND window)
{
    return GetWindowLong(window, GWL_STYLE);
}

// Goes by the window style, not by state.password: EM_SETPASSWORDCHAR changes what is displayed
// but does not turn a field into a password field or back.
bool holds_password(HWND window)
{
    return (style_of(window) & ES_PASSWORD) != 0;
}

// Zeroes the whole buffer, past the text's end too, and empties the text.
void wipe(std::string& text)
{
    // Growing to the capacity does not reallocate, so the same memory is zeroed to its end.
    // explicit_bzero is used because a plain memset of data about to be dropped may be optimised
    // away.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

// Makes text the control's text; for a password the old buffer and text's are both wiped.
void replace_text(HWND window, EditState& state, std::string& text)
{
    if (holds_password(window)) {
        wipe(state.text);
        // Copied rather than moved, because moving a short string can leave its characters behind
        // in the source. The old text is wiped first, as assign may free its buffer to get a
        // larger one.
        state.text.assign(text);
        wipe(text);
        return;
    }
    state.text = std::move(text);
}

void notify(HWND window, UINT code)
{
    HWND parent = GetParent(window);
    if (parent != 0) {
        // SendMessage returns only after the parent has handled the notification, so the parent
        // can read or change this control in the middle of the caller's work.
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)),
                    MAKELPARAM(window, code));
    }
}

void redraw(HWND window)
{
    // No erase is asked for, as paint_edit fills the whole client area itself.
    InvalidateRect(window, nullptr, FALSE);
}

// Keeps the window manager's copy of the text in step, for callers that read it directly; a
// password field's copy is only its mask.
void sync_title(HWND window, const EditState& state)
{
    const std::string title =
        holds_password(window) ? std::string(state.text.size(), '*') : state.text;
    // Goes straight to DefWindowProc; sending WM_SETTEXT to the window would come back through
    // on_set_text and changed() without end.
    DefWindowProc(window, WM_SETTEXT, 0, PtrToLParam(title.c_str()));
}

// Call it once the text, anchor and caret are all in their new state, since the title and the
// scroll position are worked out from them. UpdateWindow forces the paint at once, so the new text
// is on the screen before EN_CHANGE is sent.
void changed(HWND window, EditState& state)
{
    sync_title(window, state);
    scroll_to_caret(window, state);
    notify(window, EN_UPDATE);
    redraw(window);
    UpdateWindow(window);
    notify(window, EN_CHANGE);
}

// The anchor is the end that stays and the caret the end that moves, so the anchor may lie after
// the caret. Both are cut to the text's length, which lets callers pass positions past the end.
void set_selection(HWND window, EditState& state, uint16_t anchor, uint16_t caret)
{
    uint16_t length = static_cast<uint16_t>(state.text.size());
    state.anchor = std::min(anchor, length);
    state.caret = std::min(caret, length);
    scroll_to_caret(window, state);
    redraw(window);
}

char typed_case(HWND window, char c)
{
    // AnsiUpper and AnsiLower work on a string, hence the terminator. With both styles set, upper
    // case wins.
    char buffer[2] = {c, 0};
    if (style_of(window) & ES_UPPERCASE) {
        AnsiUpper(buffer);
    } else if (style_of(window) & ES_LOWERCASE) {
        AnsiLower(buffer);
    }
    return buffer[0];
}

// Replaces the selection by what the user typed; false when the limit or the width refuses it.
bool replace_selection(HWND window, EditState& state, const std::string& insert, bool by_user)
{
    // The edit is made on a copy, so a refusal leaves the control's text as it was.
    std::string next = state.text;
    next.replace(state.sel_start(), state.sel_end() - state.sel_start(), insert);
    const auto refuse = [&] {
        if (holds_password(window)) {
            wipe(next);
        }
        return false;
    };
    // The limit is checked against the whole result, not the typed part: with a limit of 8 and 8
    // characters of which 2 are selected, typing one gives 7 and passes. EM_REPLACESEL passes
    // by_user as false and skips this.
    if (by_user && next.size() > state.limit) {
        MessageBeep(0);
        notify(window, EN_MAXTEXT);
        return refuse();
    }
    // Keeps positions within 16 bits and leaves 0xFFFF free, which on_set_sel reads as the end of
    // the text.
    if (next.size() > 0xFFFE) {
        return refuse();
    }
    if (by_user && !(style_of(window) & ES_AUTOHSCROLL)) {
        // The width is measured on what will be displayed, since a row of mask characters is not
        // as wide as the text it stands for.
        std::string shown = state.password != 0 ? std::string(next.size(), state.password) : next;
        const bool fits = edit_text_fits(window, state, shown);
        if (holds_password(window)) {
            wipe(shown);
        }
        if (!fits) {
            MessageBeep(0);
            return refuse();
        }
    }
    // Worked out from the old selection, before anchor and caret are overwritten. Replacing 1 to 3
    // of "abcd" by "x" gives "axd" with the caret at 2.
    uint16_t caret = static_cast<uint16_t>(state.sel_start() + insert.size());
    replace_text(window, state, next);
    state.anchor = state.caret = caret;
    changed(window, state);
    return true;
}

void on_char(HWND window, EditState& state, char c)
{
    if (style_of(window) & ES_READONLY) {
        return;
    }
    if (c == '\b') {
        // With nothing selected, Backspace first selects the character before the caret and then
        // deletes like any selection: "abc" with the caret at 3 gets anchor 2 and becomes "ab". At
        // position 0 nothing happens.
        if (state.anchor == state.caret && state.caret > 0) {
            state.anchor = static_cast<uint16_t>(state.caret - 1);
        }
        if (state.anchor != state.caret) {
            replace_selection(window, state, "", true);
        }
        return;
    }
    // Drops control characters such as Tab, Enter and Escape. The cast matters: where char is
    // signed, accented letters are negative and would be dropped too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        return;
    }
    replace_selection(window, state, std::string(1, typed_case(window, c)), true);
}

void on_delete(HWND window, EditState& state)
{
    if (style_of(window) & ES_READONLY) {
        return;
    }
    // The mirror of Backspace: the anchor goes one past the caret, so "abc" with the caret at 0
    // becomes "bc". At the end of the text nothing is selected or deleted.
    if (state.anchor == state.caret && state.caret < state.text.size()) {
        state.anchor = static_cast<uint16_t>(state.caret + 1);
    }
    if (state.anchor != state.caret) {
        replace_selection(window, state, "", true);
    }
}

LRESULT on_key_down(HWND window, EditState& state, WPARAM key, LPARAM lParam)
{
    // A negative value means the key is down.
    bool extend = GetKeyState(VK_SHIFT) < 0;
    uint16_t length = static_cast<uint16_t>(state.text.size());
    uint16_t caret = state.caret;
    switch (key) {
        case VK_LEFT:
            caret = caret > 0 ? static_cast<uint16_t>(caret - 1) : 0;
            // Without Shift, an arrow key collapses a selection to its end on that side instead of
            // moving by one: from a selection of 2 to 5, Left goes to 2 and Right to 5.
            if (!extend && state.anchor != state.caret) {
                caret = state.sel_start();
            }
            break;
        case VK_RIGHT:
            caret = caret < length ? static_cast<uint16_t>(caret + 1) : length;
            if (!extend && state.anchor != state.caret) {
                caret = state.sel_end();
            }
            break;
        case VK_HOME:
            caret = 0;
            break;
        case VK_END:
            caret = length;
            break;
        case VK_DELETE:
            on_delete(window, state);
            return 0;
        default:
            return DefWindowProc(window, WM_KEYDOWN, key, lParam);
    }
    // Shift keeps the anchor and so stretches the selection; otherwise both ends meet at the new
    // caret.
    set_selection(window, state, extend ? state.anchor : caret, caret);
    return 0;
}

LRESULT on_set_text(HWND window, EditState& state, LPARAM lParam)
{
    LPCSTR text = LParamToPtr<LPCSTR>(lParam);
    // A null pointer empties the text, and longer text is cut at 0xFFFE characters so that
    // positions still fit 16 bits.
    std::string next = text != nullptr ? std::string(text, strnlen(text, 0xFFFE)) : std::string();
    replace_text(window, state, next);
    // The old positions may lie beyond the new text, so they are reset before changed() uses them.
    state.anchor = state.caret = 0;
    state.first_visible = 0;
    changed(window, state);
    return TRUE;
}

LRESULT on_get_text(const EditState& state, WPARAM size, LPARAM lParam)
{
    char* buffer = LParamToPtr<char*>(lParam);
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // The size includes the terminator: for "abcdefgh" and a size of 5, "abcd" and a zero are
    // stored and 4 is returned.
    size_t count = std::min<size_t>(state.text.size(), size - 1u);
    std::memcpy(buffer, state.text.data(), count);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT on_set_sel(HWND window, EditState& state, LPARAM lParam)
{
    uint16_t start = LOWORD(lParam);
    uint16_t end = HIWORD(lParam);
    // An end of 0xFFFF means the end of the text, so a start of 0 with it selects everything.
    if (end == 0xFFFF) {
        end = static_cast<uint16_t>(state.text.size());
    }
    if (start == 0xFFFF) {
        start = end;
    }
    set_selection(window, state, start, end);
    return 0;
}

void on_mouse(HWND window, EditState& state, UINT message, LPARAM lParam)
{
    uint16_t position = edit_position_at(state, MAKEPOINT(lParam).x);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != window) {
                SetFocus(window);
            }
            // The capture keeps mouse messages coming when the pointer leaves the control during a
            // drag; it is released on button up.
            SetCapture(window);
            state.tracking = true;
            // A click with Shift extends the selection from the existing anchor.
            set_selection(window, state, GetKeyState(VK_SHIFT) < 0 ? state.anchor : position,
                          position);
            break;
        case WM_MOUSEMOVE:
            if (state.tracking) {
                set_selection(window, state, state.anchor, position);
            }
            break;
        case WM_LBUTTONUP:
            if (state.tracking) {
                state.tracking = false;
                ReleaseCapture();
            }
            break;
        default:
            break;
    }
}

void on_focus(HWND window, EditState& state, bool focused)
{
    // Set before the repaint, because paint_edit shows the caret and the highlight by this flag.
    state.focused = focused;
    redraw(window);
    notify(window, focused ? EN_SETFOCUS : EN_KILLFOCUS);
    if (focused) {
        note_control_focus(window);
    }
}

void on_create(HWND window, EditState& state, const CREATESTRUCT& create)
{
    if (create.style & ES_PASSWORD) {
        state.password = '*';
    }
    if (create.lpszName != nullptr) {
        state.text.assign(create.lpszName, strnlen(create.lpszName, 0xFFFE));
    }
    // Only the title is brought in step here, not through changed(), so the parent gets no
    // EN_UPDATE or EN_CHANGE while the control is being created.
    sync_title(window, state);
}

LRESULT edit_message(HWND window, EditState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case EM_GETSEL:
            return MAKELRESULT(state.sel_start(), state.sel_end());
        case EM_SETSEL:
            return on_set_sel(window, state, lParam);
        case EM_REPLACESEL: {
            LPCSTR text = LParamToPtr<LPCSTR>(lParam);
            replace_selection(window, state, text != nullptr ? text : "", false);
            return 0;
        }
        case EM_LIMITTEXT:
            // Zero lifts the limit, though replace_selection still stops at 0xFFFE. Text already
            // longer is not cut.
            state.limit = wParam == 0 ? 0xFFFF : wParam;
            return 0;
        case EM_SETPASSWORDCHAR:
            state.password = static_cast<char>(wParam);
            redraw(window);
            return 0;
        case EM_GETPASSWORDCHAR:
            return static_cast<unsigned char>(state.password);
        case EM_GETRECT: {
            RECT* rect = LParamToPtr<RECT*>(lParam);
            if (rect != nullptr) {
                GetClientRect(window, rect);
            }
            return 0;
        }
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK edit_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is made by whichever message comes first, which may be before WM_CREATE.
    EditState& state = s_states.of(window);
    switch (message) {
        case WM_CREATE:
            on_create(window, state, *LParamToPtr<const CREATESTRUCT*>(lParam));
            return 0;
        case WM_PAINT:
            paint_edit(window, state);
            return 0;
        case WM_GETDLGCODE:
            // Tells the dialog manager to leave characters and arrow keys to the control, and that
            // it understands EM_SETSEL.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_CHAR:
            on_char(window, state, static_cast<char>(wParam));
            return 0;
        case WM_KEYDOWN:
            return on_key_down(window, state, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            on_mouse(window, state, message, lParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            on_focus(window, state, message == WM_SETFOCUS);
            return 0;
        case WM_SETTEXT:
            return on_set_text(window, state, lParam);
        case WM_GETTEXT:
            return on_get_text(state, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(state.text.size());
        case WM_ENABLE:
            redraw(window);
            return 0;
        case WM_SETFONT:
            // The font is only remembered, not owned; it is never deleted here.
            state.font = static_cast<HFONT>(wParam);
            if (lParam != 0) {
                redraw(window);
            }
            return 0;
        case WM_GETFONT:
            return state.font;
        case WM_NCDESTROY:
            // Wiping has to come before forget(), which frees the text without zeroing it. After
            // forget() the state reference is dead, so only the message's own values are passed
            // on.
            if (holds_password(window)) {
                wipe(state.text);
            }
            s_states.forget(window);
            return DefWindowProc(window, message, wParam, lParam);
        default:
            return edit_message(window, state, message, wParam, lParam);
    }
}

}  // namespace user
