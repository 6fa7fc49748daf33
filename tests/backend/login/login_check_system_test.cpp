// The login check on the real system: as root, a test user made for the test with useradd and
// chpasswd, and the probe run as that user, so that pam_unix checks the user's own password
// through its helper unix_chkpwd as it does for a saver. Skipped where it cannot run: not root,
// no user tools, no common rules in /etc/pam.d.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "probe_run.h"

namespace {

namespace fs = std::filesystem;
using login_test::ProbeRequest;
using login_test::ProbeRun;
using login_test::ProbeUser;
using login_test::ScratchFolder;

const std::string SERVICE_FILE = "/etc/pam.d/vornelix";

// The first of the paths that exists, empty when none does.
std::string first_existing(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (access(path.c_str(), F_OK) == 0) {
            return path;
        }
    }
    return "";
}

const std::string USERADD = first_existing({"/usr/sbin/useradd", "/sbin/useradd"});
const std::string USERDEL = first_existing({"/usr/sbin/userdel", "/sbin/userdel"});
const std::string CHPASSWD = first_existing({"/usr/sbin/chpasswd", "/sbin/chpasswd"});
const std::string CHAGE = first_existing({"/usr/bin/chage", "/bin/chage"});
const std::string CHKPWD = first_existing({"/usr/sbin/unix_chkpwd", "/sbin/unix_chkpwd"});

// Runs a tool with input on its standard input and its output discarded; its exit status.
int run_tool(const std::vector<std::string>& arguments, const std::string& input = "")
{
    int feed[2];
    if (pipe(feed) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(feed[0], STDIN_FILENO);
        close(feed[0]);
        close(feed[1]);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(feed[0]);
    [[maybe_unused]] ssize_t written = write(feed[1], input.data(), input.size());
    close(feed[1]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A user of the system for the test's length, without a home or a shell.
class TestUser {
public:
    TestUser() : m_name("vxlogin" + std::to_string(getpid()))
    {
        m_made = run_tool({USERADD, "--no-create-home", "--user-group", "--shell",
                           "/usr/sbin/nologin", m_name}) == 0;
    }
    ~TestUser()
    {
        if (m_made) {
            run_tool({USERDEL, m_name});
        }
    }
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    bool made() const { return m_made; }
    bool set_password(const std::string& utf8) const
    {
        return run_tool({CHPASSWD}, m_name + ":" + utf8 + "\n") == 0;
    }
    // Makes the account one that expired long ago.
    bool expire() const { return run_tool({CHAGE, "--expiredate", "0", m_name}) == 0; }
    std::optional<ProbeUser> ids() const
    {
        const passwd* entry = getpwnam(m_name.c_str());
        return entry ? std::optional<ProbeUser>({entry->pw_uid, entry->pw_gid}) : std::nullopt;
    }

private:
    std::string m_name;
    bool m_made = false;
};

// The project's service file as /etc/pam.d/vornelix while the test runs, when the system has
// none of its own.
class ServiceFile {
public:
    ServiceFile() : m_installed(!fs::exists(SERVICE_FILE))
    {
        if (m_installed) {
            fs::copy_file(VORNELIX_PAM_SERVICE_FILE, SERVICE_FILE);
        }
    }
    ~ServiceFile()
    {
        if (m_installed) {
            std::error_code ignored;
            fs::remove(SERVICE_FILE, ignored);
        }
    }
    ServiceFile(const ServiceFile&) = delete;
    ServiceFile& operator=(const ServiceFile&) = delete;

private:
    bool m_installed;
};

// Random letters, so that the user exists with a password nobody knows.
std::string random_letters()
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string letters;
    for (int i = 0; i < 12; ++i) {
        letters += static_cast<char>('a' + static_cast<unsigned char>(random.get()) % 26);
    }
    return letters;
}

std::optional<std::string> why_it_cannot_run()
{
    if (geteuid() != 0) {
        return "it makes a test user, which needs root";
    }
    if (USERADD.empty() || USERDEL.empty() || CHPASSWD.empty() || CHAGE.empty()) {
        return "useradd, userdel, chpasswd or chage is missing";
    }
    if (!fs::exists("/etc/pam.d/common-auth") || !fs::exists("/etc/pam.d/common-account")) {
        return "/etc/pam.d has no common-auth and common-account";
    }
    struct stat helper {};
    if (CHKPWD.empty() || stat(CHKPWD.c_str(), &helper) != 0 ||
        (helper.st_mode & (S_ISGID | S_ISUID)) == 0) {
        return "pam_unix's helper unix_chkpwd is missing or has no set-ID bit, so no user can "
               "check their own password here";
    }
    return std::nullopt;
}

TEST(LoginCheckOnTheSystem, TakesOnlyTheUsersOwnPasswordWhileTheAccountIsValid)
{
    if (const std::optional<std::string> reason = why_it_cannot_run()) {
        GTEST_SKIP() << "skipped: " << *reason;
    }
    TestUser user;
    ASSERT_TRUE(user.made());
    const std::string secret = random_letters();
    ASSERT_TRUE(
        user.set_password("Gr\xC3\xBC\xC3\x9F"
                          "e K\xC3\xB6ln " +
                          secret));
    const std::optional<ProbeUser> ids = user.ids();
    ASSERT_TRUE(ids);
    const ServiceFile service;

    // The probe in a folder of the user's own: the build folder may be closed to others.
    ScratchFolder folder;
    const std::string probe = folder.path() + "/login_probe";
    fs::copy_file(VORNELIX_LOGIN_PROBE, probe);
    ASSERT_EQ(chown(folder.path().c_str(), ids->uid, ids->gid), 0);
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
