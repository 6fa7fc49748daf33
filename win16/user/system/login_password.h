// The login password's check as the API offers it: the backend's check begun for a window, and
// its verdict posted to that window when the queue reaches the backend's event. Not part of the
// API.
#pragma once

#include <optional>

#include "backend/backend.h"

namespace user::login_password {

// At the platform's start: the choice the start-up fixed, if it fixed one, and no check running.
void start(std::optional<bool> chosen);
// Posts the verdict of a LoginChecked event to the window that began the check, if it is still
// there, and keeps the reason for GetLoginCheckReason.
void deliver_verdict(const backend::Event& event);

}  // namespace user::login_password
