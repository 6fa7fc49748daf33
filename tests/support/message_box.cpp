/*
 * Reads the caption, text and icon of an open message box by walking its direct child windows.
 */
#include "test_support/message_box.h"

#include <array>

namespace test_support {

namespace {

std::string window_text(HWND window)
{
    std::array<char, 512> text{};
    // Text longer than the buffer is cut to 511 characters and the terminator.
    GetWindowText(window, text.data(), static_cast<int16_t>(text.size()));
    return text.data();
}

bool is_icon(HWND control)
{
    return (GetWindowLong(control, GWL_STYLE) & 0x0F) == SS_ICON;
}

}  // namespace

MessageBoxContents read_message_box(HWND box)
{
    MessageBoxContents contents;
    contents.caption = window_text(box);
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if (is_icon(child)) {
            contents.icon = static_cast<HICON>(SendMessage(child, STM_GETICON, 0, 0));
        } else if (GetDlgCtrlID(child) == -1) {
            // Static text made without an id of its own carries -1, which push buttons such as
            // IDOK do not.
            contents.text = window_text(child);
        }
    }
    return contents;
}

}  // namespace test_support
