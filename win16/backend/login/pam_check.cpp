// The PAM transaction and the tables that turn PAM's answers into a verdict for the dialog.
// A wrong password is told apart from a service that refuses everyone by whether a module asked
// for the password at all: pam_deny (and a missing service whose "other" denies) never asks.
#include "pam_check.h"

#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "pam_conversation.h"
#include "windows_1252_text.h"

namespace login {
namespace {

struct StatusVerdict {
    int status;
    LoginVerdict verdict;
    const char* reason;
};

constexpr const char* RIGHT = "The password is right.";
constexpr const char* WRONG = "The password is wrong.";
constexpr const char* CANNOT_CHECK = "The login password cannot be checked: ";
constexpr const char* MAY_NOT_LOG_IN = "The system does not let this account log in now.";

// What pam_authenticate's failures mean; any other is PAM failing.
constexpr std::array<StatusVerdict, 5> AUTHENTICATION = {{
    {PAM_AUTH_ERR, LoginVerdict::Refused, WRONG},
    {PAM_MAXTRIES, LoginVerdict::Refused, WRONG},
    {PAM_USER_UNKNOWN, LoginVerdict::Unavailable, "the system does not know this user."},
    {PAM_AUTHINFO_UNAVAIL, LoginVerdict::Unavailable, "the system's passwords cannot be reached."},
    {PAM_CRED_INSUFFICIENT, LoginVerdict::Unavailable, "this program may not check the password."},
}};

// What pam_acct_mgmt's answers mean; any other is PAM failing.
constexpr std::array<StatusVerdict, 6> ACCOUNT = {{
    {PAM_SUCCESS, LoginVerdict::Accepted, RIGHT},
    {PAM_ACCT_EXPIRED, LoginVerdict::AccountRefused, "The account has expired."},
    {PAM_NEW_AUTHTOK_REQD, LoginVerdict::AccountRefused,
     "The password has expired: change it first."},
    {PAM_PERM_DENIED, LoginVerdict::AccountRefused, MAY_NOT_LOG_IN},
    {PAM_AUTH_ERR, LoginVerdict::AccountRefused, MAY_NOT_LOG_IN},
    {PAM_USER_UNKNOWN, LoginVerdict::Unavailable, "the system does not know this user."},
}};

LoginResult unavailable(const std::string& cause)
{
    return {LoginVerdict::Unavailable, CANNOT_CHECK + cause};
}

// The table's verdict on status; a module's own error message, when it sent one, says why
// better than the table can.
template <size_t N>
LoginResult verdict_of(const std::array<StatusVerdict, N>& table, int status,
                       const Conversation& conversation, pam_handle_t* handle)
{
    LoginResult result = unavailable(windows_1252_from_utf8(pam_strerror(handle, status)));
    for (const StatusVerdict& entry : table) {
        if (entry.status == status) {
            result.verdict = entry.verdict;
            result.reason = entry.verdict == LoginVerdict::Unavailable
                                ? std::string(CANNOT_CHECK) + entry.reason
                                : entry.reason;
        }
    }
    if (result.verdict != LoginVerdict::Accepted && !conversation.last_error.empty()) {
        result.reason = windows_1252_from_utf8(conversation.last_error);
    }
    return result;
}

LoginResult authentication_verdict(int status, const Conversation& conversation,
                                   pam_handle_t* handle)
{
    LoginResult result = verdict_of(AUTHENTICATION, status, conversation, handle);
    if (conversation.other_question) {
        return unavailable("the system asks for more than the password.");
    }
    if (result.verdict == LoginVerdict::Refused && !conversation.password_asked) {
        result.verdict = LoginVerdict::Unavailable;
        if (conversation.last_error.empty()) {
            result.reason = std::string(CANNOT_CHECK) + "the system's service \"" + LOGIN_SERVICE +
                            "\" refuses without asking for it.";
        }
    }
    return result;
}

// The name of the user running the process, from the user database.
std::optional<std::string> user_name()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < 1024 * 1024) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_name == nullptr || *found->pw_name == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_name);
}

}  // namespace

LoginResult check_password_with_pam(const SecretText& password)
{
    const std::optional<std::string> user = user_name();
    if (!user) {
        return unavailable("the user running this program has no name in the user database.");
    }
    // No password holds a NUL, and PAM would see only the text before it.
    if (password.holds_nul()) {
        return {LoginVerdict::Refused, WRONG};
    }
    Conversation conversation(password);
    const pam_conv conversing = conversation_for(conversation);
    pam_handle_t* handle = nullptr;
    int status = pam_start(LOGIN_SERVICE, user->c_str(), &conversing, &handle);
    if (status != PAM_SUCCESS) {
        if (handle != nullptr) {
            pam_end(handle, status);
        }
        return unavailable("PAM could not start.");
    }
    status = pam_authenticate(handle, 0);
    LoginResult result;
    if (status == PAM_SUCCESS) {
        conversation.last_error.clear();
        status = pam_acct_mgmt(handle, 0);
        result = verdict_of(ACCOUNT, status, conversation, handle);
    } else {
        result = authentication_verdict(status, conversation, handle);
    }
    pam_end(handle, status);
    return result;
}

}  // namespace login
