// The folder of services and passwords that pam_wrapper and pam_matrix read, named in the
// variables they read at each PAM call.
#include "test_support/pam_wrapper.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test_support {
namespace {

const std::string PAM_WRAPPER = VORNELIX_PAM_WRAPPER;
const std::string PAM_MATRIX = VORNELIX_PAM_MATRIX;
const std::string SERVICE = "vornelix";
// Written as the service "other", PAM's fallback for a service that has no file. Without it, what
// a removed service does would not be settled by this folder.
const std::string DENY_ALL = "auth required pam_deny.so\naccount required pam_deny.so\n";

std::string this_user()
{
    // An account without a passwd entry gives an empty name, which missing_for_programs() reports
    // before a test relies on it.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_name : "";
}

std::string matrix_service(const std::string& account)
{
    return "auth required " + PAM_MATRIX + "\naccount required " + account + "\n";
}

}  // namespace

std::string PamWrapperLogin::missing()
{
    const char* preload = std::getenv("LD_PRELOAD");
    // A search rather than a comparison, since LD_PRELOAD may list several libraries.
    if (preload == nullptr || std::string(preload).find("pam_wrapper") == std::string::npos) {
        return "pam_wrapper is not preloaded (libpam-wrapper: ./bootstrap.sh --tests, then "
               "configure again; ctest preloads it)";
    }
    return missing_for_programs();
}

std::string PamWrapperLogin::missing_for_programs()
{
    if (PAM_WRAPPER.empty() || PAM_MATRIX.empty() || access(PAM_MATRIX.c_str(), R_OK) != 0) {
        return "pam_wrapper is not installed (libpam-wrapper: ./bootstrap.sh --tests, then "
               "configure again)";
    }
    if (this_user().empty()) {
        return "the user running the test has no name";
    }
    return "";
}

std::vector<std::string> PamWrapperLogin::preload()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    // AddressSanitizer stops a program whose runtime is not loaded first, as happens with a
    // preloaded library. The switch goes last, so it wins over an earlier value in the inherited
    // options.
    return {"LD_PRELOAD=" + PAM_WRAPPER, std::string("ASAN_OPTIONS=") +
                                             (options != nullptr ? options : "") +
                                             ":verify_asan_link_order=0"};
}

PamWrapperLogin::PamWrapperLogin()
{
    char name[] = "/tmp/vornelix-pam-XXXXXX";
    // mkdtemp replaces the X's in place, so the name must be a writable array and not a literal.
    if (mkdtemp(name) != nullptr) {
        m_folder = name;
    }
    std::filesystem::create_directories(m_folder + "/services");
    write("services/other", DENY_ALL);
    write("services/" + SERVICE, matrix_service(PAM_MATRIX));
    set_password("");
    // pam_wrapper reads these at its first PAM call. Its deep binding and a sanitizer's runtime
    // cannot share a process (Debian's pam_wrapper 1.1.4 reads the switch under uid_wrapper's
    // name).
    setenv("PAM_WRAPPER_DISABLE_DEEPBIND", "1", 1);
    setenv("UID_WRAPPER_DISABLE_DEEPBIND", "1", 1);
    setenv("PAM_WRAPPER", "1", 1);
    setenv("PAM_WRAPPER_SERVICE_DIR", (m_folder + "/services").c_str(), 1);
    setenv("PAM_MATRIX_PASSWD", (m_folder + "/passwords").c_str(), 1);
}

PamWrapperLogin::~PamWrapperLogin()
{
    unsetenv("PAM_MATRIX_PASSWD");
    unsetenv("PAM_WRAPPER_SERVICE_DIR");
    unsetenv("PAM_WRAPPER");
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void PamWrapperLogin::set_password(const std::string& utf8)
{
    // One line of user:password:service, such as "ann:secret:vornelix". The file is replaced
    // whole, so the previous password stops working.
    write("passwords", this_user() + ":" + utf8 + ":" + SERVICE + "\n");
}

void PamWrapperLogin::refuse_account()
{
    // Authentication still goes through pam_matrix, so the right password passes there and the
    // refusal comes from the account step.
    write("services/" + SERVICE, matrix_service("pam_deny.so"));
}

void PamWrapperLogin::remove_service()
{
    std::filesystem::remove(m_folder + "/services/" + SERVICE);
}

void PamWrapperLogin::write(const std::string& name, const std::string& text) const
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next PAM call reads it.
    std::ofstream(m_folder + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace test_support
