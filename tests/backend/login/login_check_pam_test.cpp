// The login check against PAM through pam_wrapper: the service files are the test's own, and
// pam_matrix checks passwords against a file of "user:password:service" lines. The preload
// must be set before a process starts, so each check runs in the probe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "probe_run.h"
#include "test_support/case_name.h"

namespace {

using login_test::ProbeRequest;
using login_test::ProbeRun;
using login_test::ScratchFolder;

const std::string PAM_WRAPPER = VORNELIX_PAM_WRAPPER;
const std::string PAM_MATRIX = VORNELIX_PAM_MATRIX;

std::string this_user()
{
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_name : "";
}

bool exists(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

// This process's options of a sanitizer (ASAN_OPTIONS, LSAN_OPTIONS) and one more.
std::string sanitizer_options(const char* variable, const std::string& added)
{
    const char* options = std::getenv(variable);
    return std::string(variable) + "=" + (options != nullptr ? options : "") + ":" + added;
}

// The service with pam_matrix for both steps, unless a case says otherwise.
std::string matrix_service(const std::string& auth_options = "", const std::string& account = "")
{
    return "auth required " + PAM_MATRIX + auth_options + "\n" + "account required " +
           (account.empty() ? PAM_MATRIX : account) + "\n";
}

class PamWrapperTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!exists(PAM_WRAPPER) || !exists(PAM_MATRIX)) {
            GTEST_SKIP() << "pam_wrapper is not installed (libpam-wrapper: ./bootstrap.sh "
                            "--tests, then configure again)";
        }
        ASSERT_FALSE(m_folder.path().empty());
        ASSERT_FALSE(this_user().empty());
    }

    // Writes the services (file name, text) and the stored password of the user running the
    // test, then runs the probe on typed under pam_wrapper.
    ProbeRun check(const std::vector<std::pair<std::string, std::string>>& services,
                   const std::string& stored, std::vector<std::string> typed,
                   std::optional<std::string> hold_fifo = std::nullopt)
    {
        const std::string service_dir = m_folder.path() + "/services";
        mkdir(service_dir.c_str(), 0700);
        for (const auto& [name, text] : services) {
            m_folder.write("services/" + name, text);
        }
        const std::string passwords =
            m_folder.write("passwords", this_user() + ":" + stored + ":vornelix\n");
        ProbeRequest request;
        request.typed = std::move(typed);
        request.hold_fifo = std::move(hold_fifo);
        request.environment = {
            "LD_PRELOAD=" + PAM_WRAPPER, "PAM_WRAPPER=1", "PAM_WRAPPER_SERVICE_DIR=" + service_dir,
            "PAM_MATRIX_PASSWD=" + passwords,
            // pam_wrapper's deep binding and the sanitizers' runtime cannot share a process
            // (Debian's pam_wrapper 1.1.4 reads the switch under uid_wrapper's name), and the
            // preload comes before that runtime. libpam itself loses a little memory when
            // pam_start fails.
            "PAM_WRAPPER_DISABLE_DEEPBIND=1", "UID_WRAPPER_DISABLE_DEEPBIND=1",
            sanitizer_options("ASAN_OPTIONS", "verify_asan_link_order=0"),
            sanitizer_options("LSAN_OPTIONS",
                              "suppressions=" + m_folder.write("leaks", "leak:libpam.so\n"))};
        return login_test::run_login_probe(request);
    }

    ScratchFolder m_folder;
};

struct PasswordCase {
    const char* name;
    const char* stored;  // UTF-8, as the system keeps it
    std::string typed;   // Windows-1252, as the dialog gives it
    const char* verdict;
};

void PrintTo(const PasswordCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoginPasswords : public PamWrapperTest, public testing::WithParamInterface<PasswordCase> {};

TEST_P(LoginPasswords, AreCheckedAsTyped)
{
    const PasswordCase& c = GetParam();
    const ProbeRun run = check({{"vornelix", matrix_service()}}, c.stored, {c.typed});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    ASSERT_EQ(run.verdicts.size(), 1u) << run.errors;
    EXPECT_EQ(run.verdicts[0], c.verdict) << run.reasons[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginPasswords,
    testing::Values(PasswordCase{"Right", "s3cret", "s3cret", "Accepted"},
                    PasswordCase{"Wrong", "s3cret", "s3crex", "Refused"},
                    PasswordCase{"Empty", "s3cret", "", "Refused"},
                    PasswordCase{"SpacesAndMixedCase", "Open Sesame 42", "Open Sesame 42",
                                 "Accepted"},
                    PasswordCase{"OtherCase", "Open Sesame 42", "OPEN SESAME 42", "Refused"},
                    // "Grüße" and "€uro" typed in Windows-1252, kept in UTF-8.
                    PasswordCase{"Umlauts",
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e",
                                 "Gr\xFC\xDF"
                                 "e",
                                 "Accepted"},
                    PasswordCase{"EuroSign",
                                 "\xE2\x82\xAC"
                                 "uro",
                                 "\x80"
                                 "uro",
                                 "Accepted"},
                    PasswordCase{"UmlautsUpperCased",
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e",
                                 "GR\xDC\xDF"
                                 "E",
                                 "Refused"},
                    // A C string would end at the NUL, and "ab" is the password.
                    PasswordCase{"NulInside", "ab", std::string("ab\0cd", 5), "Refused"}),
    test_support::case_name);

struct ServiceCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> services;
    const char* verdict;
    const char* reason_holds;  // a part of the reason the dialog shows
};

void PrintTo(const ServiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoginServices : public PamWrapperTest, public testing::WithParamInterface<ServiceCase> {};

// The right password each time: only the service decides.
TEST_P(LoginServices, DecideTheVerdictOnTheRightPassword)
{
    const ServiceCase& c = GetParam();
    const ProbeRun run = check(c.services, "s3cret", {"s3cret"});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    ASSERT_EQ(run.verdicts.size(), 1u) << run.errors;
    EXPECT_EQ(run.verdicts[0], c.verdict);
    EXPECT_NE(run.reasons[0].find(c.reason_holds), std::string::npos) << run.reasons[0];
}

const std::string DENY_ALL = "auth required pam_deny.so\naccount required pam_deny.so\n";

INSTANTIATE_TEST_SUITE_P(
    Table, LoginServices,
    testing::Values(ServiceCase{"AccountDenied",
                                {{"vornelix", matrix_service("", "pam_deny.so")}},
                                "AccountRefused",
                                "does not let this account log in"},
                    ServiceCase{"MissingServiceOtherDenies",
                                {{"other", DENY_ALL}},
                                "Unavailable",
                                "refuses without asking"},
                    ServiceCase{"NoServiceAtAll", {}, "Unavailable", "PAM could not start"},
                    ServiceCase{"VisiblePrompt",
                                {{"vornelix", matrix_service(" echo")}},
                                "Unavailable",
                                "more than the password"}),
    test_support::case_name);

// A module's own error message is the reason the dialog shows.
TEST_F(PamWrapperTest, ShowsTheModulesOwnMessage)
{
    const ProbeRun run = check({{"vornelix", matrix_service(" verbose")}}, "s3cret", {"wrong"});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    ASSERT_EQ(run.verdicts.size(), 1u) << run.errors;
    EXPECT_EQ(run.verdicts[0], "Refused");
    EXPECT_EQ(run.reasons[0], "Authentication failed");
}

// One check after the other on the same object: the descriptor, the result and the next begin
// follow each other (the probe fails on any step out of turn).
TEST_F(PamWrapperTest, ChecksAgainAfterEachResult)
{
    const ProbeRun run =
        check({{"vornelix", matrix_service()}}, "s3cret", {"wrong", "s3cret", "", "s3cret"});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.verdicts,
              (std::vector<std::string>{"Refused", "Accepted", "Refused", "Accepted"}));
}

// The service waits in pam_exec until the probe opens the FIFO: meanwhile a second begin is
// refused and no result is told.
TEST_F(PamWrapperTest, RefusesASecondBeginWhileOneRuns)
{
    const std::string fifo = m_folder.path() + "/hold";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string held = "auth required pam_exec.so /bin/cat " + fifo + "\n" + matrix_service();
    const ProbeRun run = check({{"vornelix", held}}, "s3cret", {"s3cret"}, fifo);
    // Lets a cat that still waits go, should the probe have ended early.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
        close(writer);
    }
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.verdicts, std::vector<std::string>{"Accepted"});
}

}  // namespace
