// The system's user tools, run with their output discarded.
#include "test_support/system_login.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace test_support {
namespace {

namespace fs = std::filesystem;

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

// Looked up once, when the test program starts. An empty path marks a missing tool, which
// why_system_login_cannot_run() reports before one is run.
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
        // The child must not keep the writing end, or the tool would hold its own input open and
        // never see it end.
        close(feed[1]);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // execv does no search through PATH, so the first argument has to be a full path.
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(feed[0]);
    [[maybe_unused]] ssize_t written = write(feed[1], input.data(), input.size());
    // Ends the tool's input. chpasswd reads until then, so waiting with this end still open would
    // never return.
    close(feed[1]);
    int status = 0;
    // A failed fork is dealt with here, after both ends of the pipe are closed. The -1 cannot be
    // mistaken for an exit status, which is 0 to 255.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

const passwd* entry_of(const std::string& name)
{
    // The entry lies in storage that the next lookup may overwrite, so callers take what they need
    // at once.
    return getpwnam(name.c_str());
}

}  // namespace

// No value means that the login can run; otherwise the answer is the reason to skip, the first one
// found.
std::optional<std::string> why_system_login_cannot_run()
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
    // pam_unix asks this helper when the process itself may not read the shadow file. Without a
    // set-ID bit the helper could not read it either.
    if (CHKPWD.empty() || stat(CHKPWD.c_str(), &helper) != 0 ||
        (helper.st_mode & (S_ISGID | S_ISUID)) == 0) {
        return "pam_unix's helper unix_chkpwd is missing or has no set-ID bit, so no user can "
               "check their own password here";
    }
    return std::nullopt;
}

// The process id in the name keeps test programs running at the same time from making the same
// user.
SystemUser::SystemUser() : m_name("vxlogin" + std::to_string(getpid()))
{
    m_made = run_tool({USERADD, "--no-create-home", "--user-group", "--shell", "/usr/sbin/nologin",
                       m_name}) == 0;
}

SystemUser::~SystemUser()
{
    // When useradd failed, perhaps because the name was taken, there is no user of ours to delete.
    if (m_made) {
        run_tool({USERDEL, m_name});
    }
}

bool SystemUser::set_password(const std::string& utf8) const
{
    // chpasswd takes "name:password" lines on its input, which keeps the password out of the
    // process list.
    return run_tool({CHPASSWD}, m_name + ":" + utf8 + "\n") == 0;
}

bool SystemUser::expire() const
{
    // Day 0 is 1 January 1970, so the account has expired as soon as this returns.
    return run_tool({CHAGE, "--expiredate", "0", m_name}) == 0;
}

uid_t SystemUser::uid() const
{
    const passwd* entry = entry_of(m_name);
    // -1 stands for a user that does not exist.
    return entry != nullptr ? entry->pw_uid : uid_t(-1);
}

gid_t SystemUser::gid() const
{
    const passwd* entry = entry_of(m_name);
    return entry != nullptr ? entry->pw_gid : gid_t(-1);
}

// A file already in place is used as it is and is not removed afterwards; m_installed remembers
// which case it was.
SystemServiceFile::SystemServiceFile() : m_installed(!fs::exists(SERVICE_FILE))
{
    if (m_installed) {
        fs::copy_file(VORNELIX_PAM_SERVICE_FILE, SERVICE_FILE);
    }
}

SystemServiceFile::~SystemServiceFile()
{
    if (m_installed) {
        // A destructor must not throw, so a failed removal is passed over.
        std::error_code ignored;
        fs::remove(SERVICE_FILE, ignored);
    }
}

std::string random_letters(int count)
{
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string letters;
    for (int i = 0; i < count; ++i) {
        // The remainder picks the letter: byte 27 gives 1, so "b". As 256 is 9 * 26 + 22, the
        // letters a to v come up slightly more often than w to z.
        letters += static_cast<char>('a' + static_cast<unsigned char>(random.get()) % 26);
    }
    return letters;
}

}  // namespace test_support
