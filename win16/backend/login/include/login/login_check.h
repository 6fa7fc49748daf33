// The login password's check: whether a typed text is the password of the user running the
// process, asked of PAM (service "vornelix": authentication, then the account's rules) on a
// thread of its own, since a refusal takes pam_unix about two seconds and the caller's message
// loop must go on meanwhile. The caller polls a descriptor and then takes the result.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace login {

// The PAM service that the check runs, installed as /etc/pam.d/vornelix.
constexpr const char* LOGIN_SERVICE = "vornelix";

enum class LoginVerdict {
    Accepted,        // the password is right and the account may log in now
    Refused,         // the password is wrong
    AccountRefused,  // the password was taken, but the account may not log in (expired, locked)
    Unavailable,     // the check could not run (no PAM service, no user name, a failed module)
};

struct LoginResult {
    LoginVerdict verdict = LoginVerdict::Unavailable;
    std::string reason;  // one or two short sentences for the dialog's message, in Windows-1252
};

// One check at a time, used from one thread (the caller's). The worker thread keeps the
// process's signal mask, since the helpers PAM starts inherit it: a signal handler of the
// process may run on that thread.
class LoginCheck {
public:
    LoginCheck();
    // Waits for a check that still runs to end.
    ~LoginCheck();
    LoginCheck(const LoginCheck&) = delete;
    LoginCheck& operator=(const LoginCheck&) = delete;

    // Begins checking typed, Windows-1252 text as the user typed it (no case change), as the
    // password of the user running the process; typed is not kept, so the caller wipes its own
    // copy when it likes. A result not yet taken is dropped. False, and nothing begun, while a
    // check runs or when the descriptor could not be made.
    bool begin(std::string_view typed);

    // Readable (poll for POLLIN) from the moment a result is ready until take_result takes it;
    // -1 when the descriptor could not be made.
    int ready_fd() const { return m_ready_fd; }

    // The result once it is ready, nothing while the check runs or when none was begun. Every
    // copy of the typed text has been wiped by then.
    std::optional<LoginResult> take_result();

    // True from begin until the result is ready.
    bool running() const;

private:
    void finish(LoginResult result);
    void drop_result();

    int m_ready_fd = -1;
    std::thread m_worker;
    mutable std::mutex m_mutex;
    bool m_running = false;
    std::optional<LoginResult> m_result;
};

}  // namespace login
