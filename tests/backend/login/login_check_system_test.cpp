// The login check on the real system: as root, a test user made for the test with useradd and
// chpasswd, and the probe run as that user, so that pam_unix checks the user's own password
// through its helper unix_chkpwd as it does for a saver (test_support/system_login.h). Skipped
// where it cannot run: not root, no user tools, no common rules in /etc/pam.d.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "probe_run.h"
#include "test_support/system_login.h"

namespace {

namespace fs = std::filesystem;
using login_test::ProbeRequest;
using login_test::ProbeRun;
using login_test::ProbeUser;
using login_test::ScratchFolder;

TEST(LoginCheckOnTheSystem, TakesOnlyTheUsersOwnPasswordWhileTheAccountIsValid)
{
    if (const std::optional<std::string> reason = test_support::why_system_login_cannot_run()) {
        GTEST_SKIP() << "skipped: " << *reason;
    }
    test_support::SystemUser user;
    ASSERT_TRUE(user.made());
    const std::string secret = test_support::random_letters(12);
    ASSERT_TRUE(
        user.set_password("Gr\xC3\xBC\xC3\x9F"
                          "e K\xC3\xB6ln " +
                          secret));
    const ProbeUser ids{user.uid(), user.gid()};
    const test_support::SystemServiceFile service;

    // The probe in a folder of the user's own: the build folder may be closed to others.
    ScratchFolder folder;
    const std::string probe = folder.path() + "/login_probe";
    fs::copy_file(VORNELIX_LOGIN_PROBE, probe);
    ASSERT_EQ(chown(folder.path().c_str(), ids.uid, ids.gid), 0);
    ASSERT_EQ(chmod(probe.c_str(), 0755), 0);

    ProbeRequest request;
    request.probe = probe;
    request.user = ids;
    const std::string typed =
        "Gr\xFC\xDF"
        "e K\xF6ln " +
        secret;
    request.typed = {typed,
                     "gr\xFC\xDF"
                     "e k\xF6ln " +
                         secret};
    ProbeRun run = login_test::run_login_probe(request);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.verdicts, (std::vector<std::string>{"Accepted", "Refused"}));

    ASSERT_TRUE(user.expire());
    request.typed = {typed};
    run = login_test::run_login_probe(request);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    ASSERT_EQ(run.verdicts, std::vector<std::string>{"AccountRefused"});
    EXPECT_NE(run.reasons[0].find("expired"), std::string::npos) << run.reasons[0];
}

}  // namespace
