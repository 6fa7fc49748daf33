// The nested message loop of modal dialogs and message boxes.
#include "messages/modal_loop.h"

#include "messages/message_queue.h"

namespace user {

bool run_modal_loop(const ModalLoop& loop)
{
    // Without an ended function only WM_QUIT ends the loop.
    auto ended = [&loop] { return loop.ended && loop.ended(); };
    for (;;) {
        if (ended()) return true;
        MSG msg{};
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (loop.idle) loop.idle();
            if (ended()) return true;
            // The idle call may have posted messages or drawn, so the queue is asked once more
            // before the loop waits.
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                wait_for_input();
                continue;
            }
        }
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has cleared the quit request; this raises it again with the same exit
            // code.
            PostQuitMessage(int16_t(msg.wParam));
            return false;
        }
        if (CallMsgFilter(&msg, loop.filter_code)) continue;
        if (loop.keyboard && loop.keyboard(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace user
