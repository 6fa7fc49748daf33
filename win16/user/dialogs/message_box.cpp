// MessageBox: a modal dialog made on the fly, in the system font, with the icon of its type, the
// text wrapped to at most five eighths of the screen's width and the buttons of its type
// centred below; centred on the screen, owned by its owner. Escape and Close answer IDCANCEL
// where there is a Cancel button and IDOK in a box with OK alone.
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/dialog_support.h"
#include "win16/far_pointer.h"

namespace user {
namespace {

// A request lives in the stack frame of MessageBox, which runs a modal dialog from a template
// without controls and passes the request's address as the init parameter. WM_INITDIALOG reads it
// there, keeps the type in the window's DWL_USER slot and builds the box: measure works out every
// position first, then the controls are made, the frame is sized and the focus is set. Afterwards
// the type alone drives the box, since WM_COMMAND derives the button list from it again to decide
// which ids may end the dialog. The id given to EndDialog comes back through modal_dialog as the
// result.
struct MessageBoxRequest {
    LPCSTR text;
    UINT type;
};

struct ButtonSpec {
    int16_t id;
    LPCSTR text;
};

// The order here is the order on screen, left to right, and the one the default button's index
// counts in. The list is never empty, as unknown types get OK, and measure relies on that when it
// takes size() - 1.
std::vector<ButtonSpec> buttons_of(UINT type)
{
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default:
            return {{IDOK, "OK"}};
    }
}

LPCSTR icon_of(UINT type)
{
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return IDI_HAND;
        case MB_ICONQUESTION:
            return IDI_QUESTION;
        case MB_ICONEXCLAMATION:
            return IDI_EXCLAMATION;
        case MB_ICONASTERISK:
            return IDI_ASTERISK;
        default:
            return nullptr;
    }
}

// DT_CALCRECT draws nothing and only fits the rectangle to the wrapped text. DT_NOPREFIX must
// agree with SS_NOPREFIX on the text control, or an ampersand would be measured differently from
// how it is drawn.
SIZE measure_text(LPCSTR text, int16_t max_width)
{
    RECT area{0, 0, max_width, 0};
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DrawText(dc, text, -1, &area, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return SIZE{static_cast<int16_t>(area.right - area.left),
                static_cast<int16_t>(area.bottom - area.top)};
}

// For a child window the menu parameter of CreateWindow carries the control's id.
HWND add_control(HWND box, LPCSTR class_name, LPCSTR text, DWORD style, int16_t id, int x, int y,
                 int cx, int cy)
{
    return CreateWindow(class_name, text, WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), static_cast<int16_t>(cx), static_cast<int16_t>(cy),
                        box, static_cast<HMENU>(id), 0, nullptr);
}

// Where everything of a box stands, in client coordinates, worked out before anything is made.
struct BoxLayout {
    int margin_x = 0;
    int margin_y = 0;
    int gap = 0;
    int button_width = 0;
    int button_height = 0;
    LPCSTR icon_name = nullptr;
    int icon = 0;  // the icon's side, 0 without one
    int text_x = 0;
    SIZE text{};
    std::vector<ButtonSpec> buttons;
    // An index into buttons, not a control id.
    size_t default_index = 0;
    int row_width = 0;
    int content_height = 0;
    // Width and height are those of the client area; centre_on_screen adds the frame.
    int width = 0;
    int height = 0;
};

BoxLayout measure(const MessageBoxRequest& request)
{
    BoxLayout layout;
    int16_t base_x = 0;
    int16_t base_y = 0;
    system_base_units(base_x, base_y);
    // With base units of 8 x 16 this gives margins of 16 and 12, a gap of 16 and buttons of 80 x
    // 28 pixels.
    layout.margin_x = base_x * 2;
    layout.margin_y = base_y * 3 / 4;
    layout.gap = base_x * 2;
    layout.button_width = base_x * 10;
    layout.button_height = base_y * 14 / 8;

    layout.icon_name = icon_of(request.type);
    layout.icon = layout.icon_name != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
    // Without an icon the text starts right at the margin, with no gap kept for it.
    layout.text_x = layout.margin_x + (layout.icon > 0 ? layout.icon + layout.gap : 0);
    layout.text =
        measure_text(request.text, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) * 5 / 8));
    layout.buttons = buttons_of(request.type);
    // The default button's number sits in bits 8 to 11, counted from 0. It is capped at the last
    // button: MB_DEFBUTTON3 with OK and Cancel gives 2, which becomes 1, Cancel.
    layout.default_index =
        std::min<size_t>((request.type & MB_DEFMASK) >> 8, layout.buttons.size() - 1);
    const int count = static_cast<int>(layout.buttons.size());
    layout.row_width = count * layout.button_width + (count - 1) * layout.gap;
    layout.content_height = std::max<int>(layout.icon, layout.text.cy);
    // The wider of the text row and the button row decides, so a short text cannot cut off the
    // buttons.
    layout.width = std::max(layout.text_x + layout.text.cx + layout.margin_x,
                            layout.row_width + 2 * layout.margin_x);
    layout.height = layout.margin_y + layout.content_height + layout.margin_y +
                    layout.button_height + layout.margin_y;
    return layout;
}

// Makes the icon, the text and the buttons where the layout puts them; returns the default
// button, which takes the focus.
HWND create_controls(HWND box, const MessageBoxRequest& request, const BoxLayout& layout)
{
    if (layout.icon > 0) {
        HWND control = add_control(box, "STATIC", "", SS_ICON, -1, layout.margin_x, layout.margin_y,
                                   layout.icon, layout.icon);
        SendMessage(control, STM_SETICON, LoadIcon(0, layout.icon_name), 0);
    }
    // Text lower than the icon is centred beside it: 16 pixels of text by a 32-pixel icon start 8
    // pixels down. Taller text starts at the margin itself, as content_height is then its own
    // height.
    add_control(box, "STATIC", request.text, SS_LEFT | SS_NOPREFIX, -1, layout.text_x,
                layout.margin_y + (layout.content_height - layout.text.cy) / 2, layout.text.cx,
                layout.text.cy);
    int x = (layout.width - layout.row_width) / 2;
    const int y = layout.margin_y + layout.content_height + layout.margin_y;
    HWND focus = 0;
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const bool is_default = i == layout.default_index;
        // Only the first button starts a group, so that all the buttons form one group, apart from
        // the icon and text made before them.
        DWORD style =
            WS_TABSTOP | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        HWND button =
            add_control(box, "BUTTON", layout.buttons[i].text, style, layout.buttons[i].id, x, y,
                        layout.button_width, layout.button_height);
        if (is_default) {
            focus = button;
        }
        x += layout.button_width + layout.gap;
    }
    SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(layout.buttons[layout.default_index].id), 0);
    return focus;
}

// Sizes the box's frame around a client area of the layout's size, centred on the screen.
void centre_on_screen(HWND box, const BoxLayout& layout)
{
    RECT frame{0, 0, static_cast<int16_t>(layout.width), static_cast<int16_t>(layout.height)};
    // The rectangle grows outwards from a client area at 0, 0, so its left and top can turn
    // negative; only the differences are used as the size.
    AdjustWindowRectEx(&frame, GetWindowLong(box, GWL_STYLE), FALSE, WS_EX_DLGMODALFRAME);
    int frame_width = frame.right - frame.left;
    int frame_height = frame.bottom - frame.top;
    MoveWindow(box, static_cast<int16_t>((GetSystemMetrics(SM_CXSCREEN) - frame_width) / 2),
               static_cast<int16_t>((GetSystemMetrics(SM_CYSCREEN) - frame_height) / 2),
               static_cast<int16_t>(frame_width), static_cast<int16_t>(frame_height), FALSE);
}

void lay_out(HWND box, const MessageBoxRequest& request)
{
    const BoxLayout layout = measure(request);
    HWND focus = create_controls(box, request, layout);
    centre_on_screen(box, layout);
    // The focus is set here because the dialog procedure answers WM_INITDIALOG with FALSE, which
    // keeps the dialog manager from choosing a control itself.
    SetFocus(focus);
    find_dialog(box)->saved_focus = focus;
}

bool has_button(UINT type, int16_t id)
{
    for (const ButtonSpec& button : buttons_of(type)) {
        if (button.id == id) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK message_box_proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG: {
            const auto* request = LParamToPtr<const MessageBoxRequest*>(lParam);
            // The type is stored because later messages do not carry the request.
            SetWindowLong(box, DWL_USER, request->type);
            lay_out(box, *request);
            return FALSE;
        }
        case WM_COMMAND: {
            UINT type = static_cast<UINT>(GetWindowLong(box, DWL_USER));
            int16_t id = static_cast<int16_t>(wParam);
            // Ids that belong to no button are ignored, so Escape leaves a Yes/No box open: it
            // sends IDCANCEL, which that box lacks.
            if (has_button(type, id)) {
                EndDialog(box, id);
            } else if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK) {
                EndDialog(box, IDOK);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace
}  // namespace user

int16_t WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // The request can stay on the stack because modal_dialog returns only once the dialog is over.
    user::MessageBoxRequest request{text != nullptr ? text : "", type};
    DLGTEMPLATEDATA box{};
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    // A provisional size in dialog units, replaced during WM_INITDIALOG once the text is measured.
    // As the style has no DS_SETFONT, the template names no font.
    box.cx = 40;
    box.cy = 20;
    box.caption = caption != nullptr ? caption : "Error";
    MessageBeep(type & MB_ICONMASK);
    int16_t result =
        user::modal_dialog(0, box, owner, user::message_box_proc, PtrToLParam(&request));
    // Button ids are positive, so the -1 of a dialog that could not be made becomes 0, the failure
    // value of MessageBox.
    return result > 0 ? result : 0;
}
