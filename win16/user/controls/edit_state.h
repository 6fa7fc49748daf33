// The text, selection and look of a single-line edit control. Not part of the API.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "win16/types.h"

namespace user {

struct EditState {
    std::string text;
    uint16_t anchor = 0;  // the fixed end of the selection
    uint16_t caret = 0;   // the moving end, where the caret stands
    uint16_t limit = 30000;
    char password = 0;  // the mask character, 0 to show the text
    uint16_t first_visible = 0;
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;

    uint16_t sel_start() const { return std::min(anchor, caret); }
    uint16_t sel_end() const { return std::max(anchor, caret); }
    std::string shown() const { return password != 0 ? std::string(text.size(), password) : text; }
};

// Drawing and hit testing, in edit_paint.cpp.
void paint_edit(HWND window, EditState& state);
// Scrolls so that the caret is visible.
void scroll_to_caret(HWND window, EditState& state);
// The character position nearest to a client x coordinate.
uint16_t edit_position_at(const EditState& state, int16_t x);
// Whether a text would fit the control's width when shown whole.
bool edit_text_fits(HWND window, const EditState& state, const std::string& shown);

}  // namespace user
