// The help viewer's windows, one for each owner that asked WinHelp for help: an unowned,
// captioned window with the topic's text, a scroll bar, and Contents, Back and Close buttons.
// Not part of the API.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "help_file.h"
#include "win16/types.h"

namespace user::help {

// Shows the topic of the document in the owner's viewer, made when the owner has none yet and
// brought to the top otherwise. False when the window cannot be made.
bool show_help(HWND owner, const std::string& path, Document document, uint32_t topic);
// Destroys the owner's viewer, if it has one.
void close_help(HWND owner);

// What a viewer shows, for tests and for the platform's own checks.
struct ViewerState {
    HWND window = 0;
    std::string path;
    uint32_t topic = 0;
    int first_line = 0;  // the topic line at the top of the text area
    int line_count = 0;
};
std::optional<ViewerState> viewer_of(HWND owner);

// The ids of the viewer's child windows.
inline constexpr int16_t HELP_CONTENTS_BUTTON = 101;
inline constexpr int16_t HELP_BACK_BUTTON = 102;
inline constexpr int16_t HELP_CLOSE_BUTTON = 103;
inline constexpr int16_t HELP_SCROLL_BAR = 104;

}  // namespace user::help
