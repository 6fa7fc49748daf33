// A user of the real system for a test's length, for the tests that check a login password
// through the system's own PAM rules: as root, useradd and chpasswd make the user, and
// pam_unix then checks the user's password through its helper unix_chkpwd, as it does for a
// saver that user runs. The project's service file stands in /etc/pam.d meanwhile when the
// system has none.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace test_support {

// Why such a test cannot run here (not root, no user tools, no common rules in /etc/pam.d, no
// unix_chkpwd with its set-ID bit); nothing when it can.
std::optional<std::string> why_system_login_cannot_run();

class SystemUser {
public:
    // A user named after the test's process, without a home or a shell.
    SystemUser();
    ~SystemUser();
    SystemUser(const SystemUser&) = delete;
    SystemUser& operator=(const SystemUser&) = delete;

    bool made() const { return m_made; }
    const std::string& name() const { return m_name; }
    bool set_password(const std::string& utf8) const;
    // Makes the account one that expired long ago.
    bool expire() const;
    uid_t uid() const;
    gid_t gid() const;

private:
    std::string m_name;
    bool m_made = false;
};

// The project's service file as /etc/pam.d/vornelix while it lives, when the system has none
// of its own.
class SystemServiceFile {
public:
    SystemServiceFile();
    ~SystemServiceFile();
    SystemServiceFile(const SystemServiceFile&) = delete;
    SystemServiceFile& operator=(const SystemServiceFile&) = delete;

private:
    bool m_installed;
};

// Random letters, so that a user exists with a password nobody knows.
std::string random_letters(int count);

}  // namespace test_support
