// The login password checked through pam_wrapper, in the test's own process (ctest preloads
// it into the tests that tests/CMakeLists.txt names PAM_WRAPPED) or in a program the test
// starts: the PAM services and the passwords (pam_matrix's file of "user:password:service"
// lines) are the test's own, in a folder of its own, so that no root rights and no delay are
// needed. The variables that point pam_wrapper there are set in this process, and a program it
// starts inherits them.
#pragma once

#include <string>
#include <vector>

namespace test_support {

class PamWrapperLogin {
public:
    // Why this process cannot check through pam_wrapper (not preloaded, pam_matrix missing);
    // empty when it can.
    static std::string missing();
    // The same for a program this process starts with preload() in its environment.
    static std::string missing_for_programs();
    // What a program's environment needs beside the inherited variables: the preload, and the
    // sanitizers' leave to come after it.
    static std::vector<std::string> preload();

    // Services that take the password set below for the user running the test and let the
    // account log in; PAM's "other" service refuses everything.
    PamWrapperLogin();
    ~PamWrapperLogin();
    PamWrapperLogin(const PamWrapperLogin&) = delete;
    PamWrapperLogin& operator=(const PamWrapperLogin&) = delete;

    // The login password of the user running the test, in UTF-8.
    void set_password(const std::string& utf8);
    // The account rules of the service: pam_deny refuses the account once the password was
    // right.
    void refuse_account();
    // No service "vornelix" at all: PAM's "other" decides, and it refuses without asking.
    void remove_service();

private:
    void write(const std::string& name, const std::string& text) const;

    std::string m_folder;
};

}  // namespace test_support
