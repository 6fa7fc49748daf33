// What a message box shows, read from its windows as a person reads it off the screen.
#pragma once

#include <string>

#include "win16/user.h"

namespace test_support {

struct MessageBoxContents {
    std::string caption;
    std::string text;
    HICON icon = 0;  // 0 when the box shows none
};

// The caption of the box, its text (the child without an identifier that is not its icon) and
// its icon.
MessageBoxContents read_message_box(HWND box);

}  // namespace test_support
