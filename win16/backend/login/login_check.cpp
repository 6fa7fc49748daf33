// The worker thread of the login check and the descriptor that tells the caller it is done.
// The result and the descriptor's count change together under one lock, so that the
// descriptor is readable exactly while a result waits.
#include "login/login_check.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <system_error>
#include <utility>

#include "pam_check.h"
#include "windows_1252_text.h"

namespace login {
namespace {

constexpr const char* CANNOT_START = "The login password cannot be checked: no thread could start.";

// The verdict on password, which is wiped then; memory running out is no verdict of PAM's.
LoginResult checked(SecretText& password)
{
    LoginResult result{LoginVerdict::Unavailable,
                       "The login password cannot be checked: memory ran out."};
    try {
        result = check_password_with_pam(password);
    } catch (const std::bad_alloc&) {
    }
    password.wipe();
    return result;
}

}  // namespace

LoginCheck::LoginCheck() : m_ready_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

LoginCheck::~LoginCheck()
{
    drop_result();
    if (m_ready_fd >= 0) {
        close(m_ready_fd);
    }
}

bool LoginCheck::begin(std::string_view typed)
{
    if (m_ready_fd < 0 || running()) {
        return false;
    }
    drop_result();
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
    }
    try {
        m_worker = std::thread([this, password = utf8_secret_from_windows_1252(typed)]() mutable {
            finish(checked(password));
        });
    } catch (const std::system_error&) {
        finish({LoginVerdict::Unavailable, CANNOT_START});
    }
    return true;
}

std::optional<LoginResult> LoginCheck::take_result()
{
    std::optional<LoginResult> result;
    {
        std::lock_guard lock(m_mutex);
        if (m_running || !m_result) {
            return std::nullopt;
        }
        uint64_t count = 0;
        [[maybe_unused]] ssize_t read_back = read(m_ready_fd, &count, sizeof count);
        result = std::exchange(m_result, std::nullopt);
    }
    // The worker has nothing left to do but end.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    return result;
}

bool LoginCheck::running() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void LoginCheck::finish(LoginResult result)
{
    std::lock_guard lock(m_mutex);
    m_result = std::move(result);
    m_running = false;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_ready_fd, &one, sizeof one);
}

void LoginCheck::drop_result()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
    take_result();
}

}  // namespace login
