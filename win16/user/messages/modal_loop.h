// The nested message loop of modal dialogs and message boxes. Not part of the API.
#pragma once

#include <functional>

#include "win16/user.h"

namespace user {

struct ModalLoop {
    // The dialog or message box the loop runs for.
    HWND window = 0;
    // Passed to the WH_MSGFILTER hooks with every message the loop retrieves.
    int16_t filter_code = MSGF_DIALOGBOX;
    // Asked before every message and after every idle call; true ends the loop.
    std::function<bool()> ended;
    // The window's own keyboard handling (IsDialogMessage's work, without the hook call, which
    // the loop has already made); true when it handled the message, which is then neither
    // translated nor dispatched. May be empty.
    std::function<bool(MSG&)> keyboard;
    // Called each time the queue has become empty, before the loop waits: the first call is
    // where a dialog shows itself, every call where it sends WM_ENTERIDLE. May be empty.
    std::function<void()> idle;
};

// Runs the loop: for every message retrieved, first the WH_MSGFILTER hooks with filter_code
// (a non-zero result swallows the message), then keyboard, then TranslateMessage and
// DispatchMessage. Timers and input keep arriving for every window of the task meanwhile.
// Returns true when ended() ended it, false when WM_QUIT arrived; WM_QUIT is then posted again
// so that the outer loop receives it too.
bool run_modal_loop(const ModalLoop& loop);

}  // namespace user
