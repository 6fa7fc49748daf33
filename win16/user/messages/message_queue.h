// The task's one queue: posted messages, input turned into messages, the quit flag, and the
// messages made when they are asked for (WM_TIMER, then WM_PAINT). Not part of the API.
#pragma once

#include "backend/backend.h"
#include "win16/user.h"

namespace user {

void post_message(const MSG& msg);
void post_input(const MSG& msg);
// Finds the next message for GetMessage or PeekMessage, in Windows 3.1's order: posted
// messages, input, WM_QUIT, WM_TIMER, WM_PAINT. False when there is none.
bool retrieve_message(MSG& msg, HWND window, UINT first, UINT last, bool remove);
// Takes what the backend has ready, without waiting.
void pump_backend();
// Queues an event of the backend; it is turned into messages when the queue reaches it.
void handle_backend_event(const backend::Event& event);
// Presents what was drawn, then waits for the backend's next event or the next timer.
void wait_for_input();
// Drops the messages of a window that is destroyed.
void forget_window_messages(HWND window);
void reset_queue();
// WM_QUIT after PostQuitMessage; with remove the request is taken.
bool quit_requested(bool remove, MSG& msg);
void reset_quit();
// The time and cursor position of the message retrieved last.
DWORD last_message_time();
DWORD last_message_pos();

}  // namespace user
