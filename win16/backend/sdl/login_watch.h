// The SDL backend's login check: the check's own thread does the work, and the backend's wait
// sleeps on the check's descriptor beside the X connection, so that a verdict wakes it.
#pragma once

#include <backend/backend.h>

#include <optional>
#include <string_view>

#include "login/login_check.h"

namespace sdl_backend {

class LoginWatch {
public:
    // Begins a check of typed; false while one runs or when the check has no descriptor.
    bool begin(std::string_view typed) { return m_check.begin(typed); }
    // Readable while a verdict waits to be taken; -1 when the check has no descriptor.
    int fd() const { return m_check.ready_fd(); }
    // The verdict as a LoginChecked event, once it is in; nothing before.
    std::optional<backend::Event> take_verdict();

private:
    login::LoginCheck m_check;
};

}  // namespace sdl_backend
