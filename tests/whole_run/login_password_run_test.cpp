// Whole runs of the program, "vornelix /s" on the headless backend, with LoginPassword=1 in
// [Vornelix] of win.ini: a key wakes the Enter Password dialog, an entry is typed and checked
// by the system. The lock opened when the program ended before the script's last screenshot,
// which it takes only while it still runs. Under pam_wrapper (started with its preload), and
// once on the real system as a test user.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "saver_support/control_ini.h"
#include "test_support/case_name.h"
#include "test_support/pam_wrapper.h"
#include "test_support/system_login.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = std::string(VORNELIX_BINARY_DIR) + "/vornelix";

// A folder of the test's own under /tmp, removed at the end.
class Folder {
public:
    Folder()
    {
        char name[] = "/tmp/vornelix-login-run-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            m_path = name;
        }
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct User {
    uid_t uid;
    gid_t gid;
};

struct SaverEnd {
    int exit_status = -1;
    std::string errors;
};

// Each byte typed as the character of a key at ms.
std::string TypedAt(uint64_t ms, const std::string& bytes)
{
    std::string lines;
    for (char byte : bytes) {
        lines += std::to_string(ms) + " key 0x4B " +
                 std::to_string(static_cast<unsigned>(static_cast<unsigned char>(byte))) + "\n";
    }
    return lines;
}

// The program's /s on the headless backend with the script, in this process's environment and
// the variables added, as user when one is given; its exit status and standard error.
SaverEnd RunSaver(const std::string& program, const std::string& windows, const std::string& script,
                  const std::vector<std::string>& added, std::optional<User> user = std::nullopt)
{
    std::ofstream(windows + "/script") << script;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.insert(
        environment.end(),
        {"VORNELIX_BACKEND=headless", "VORNELIX_WINDIR=" + windows,
         "VORNELIX_HEADLESS_SCRIPT=" + windows + "/script", "VORNELIX_HEADLESS_SIZE=640x480"});
    environment.insert(environment.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string name = program;
    std::string mode = "/s";
    char* argv[] = {name.data(), mode.data(), nullptr};
    const std::string errors = windows + "/errors";

    const pid_t child = fork();
    if (child == 0) {
        std::freopen(errors.c_str(), "w", stderr);
        if (user &&
            (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0)) {
            _exit(126);
        }
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    SaverEnd run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
    }
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    run.errors = text.str();
    return run;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

void ChooseLoginPassword(const std::string& windows, bool chosen)
{
    std::ofstream(windows + "/win.ini") << "[Vornelix]\nLoginPassword=" << (chosen ? 1 : 0) << "\n";
}

struct RunCase {
    const char* name;
    bool chosen;        // LoginPassword in win.ini
    std::string typed;  // Windows-1252
    void (*service)(test_support::PamWrapperLogin&);
    uint64_t check_time;  // how long a check takes in virtual time
    bool opens;
};

void AsIs(test_support::PamWrapperLogin&) {}

class LoginPasswordRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override
    {
        const std::string missing = test_support::PamWrapperLogin::missing_for_programs();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_login.emplace();
        // "Grüße, Köln" in UTF-8, as the system keeps it.
        m_login->set_password(
            "Gr\xC3\xBC\xC3\x9F"
            "e, K\xC3\xB6ln");
        saver_support::WriteControlIni(m_folder.path(), {{"PWProtected", "1"}}, "stored");
    }

    Folder m_folder;
    std::optional<test_support::PamWrapperLogin> m_login;
};

// The entry at 1000, Enter at 1100, Escape and Enter again at 1150 (while a check that lasts
// runs); 100 ms after the verdict a screenshot that only a saver still locked takes.
TEST_P(LoginPasswordRun, OpensOnlyForTheLoginPassword)
{
    const RunCase& c = GetParam();
    ChooseLoginPassword(m_folder.path(), c.chosen);
    c.service(*m_login);
    const std::string checking = std::string(VORNELIX_BINARY_DIR) + "/login-run-" + c.name + ".png";
    const std::string locked = m_folder.path() + "/locked.png";
    const std::string script = "logintime " + std::to_string(c.check_time) + "\n" +
                               "500 key 0x20 32\n" + TypedAt(1000, c.typed) +
                               "1100 key 0x0D 13\n"
                               "1120 screenshot " +
                               checking +
                               "\n"
                               "1150 key 0x1B\n"
                               "1150 key 0x0D 13\n" +
                               std::to_string(1200 + c.check_time) + " screenshot " + locked +
                               "\n"
                               "5000 terminate\n";
    const SaverEnd run =
        RunSaver(PROGRAM, m_folder.path(), script, test_support::PamWrapperLogin::preload());
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(!Exists(locked), c.opens) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginPasswordRun,
    ::testing::Values(RunCase{"Right", true,
                              "Gr\xFC\xDF"
                              "e, K\xF6ln",
                              AsIs, 0, true},
                      RunCase{"InAnotherCase", true,
                              "GR\xDC\xDF"
                              "E, K\xD6LN",
                              AsIs, 0, false},
                      RunCase{"Wrong", true,
                              "Gr\xFC\xDF"
                              "e",
                              AsIs, 0, false},
                      RunCase{"TheStoredPassword", true, "stored", AsIs, 0, false},
                      // The check outlasts the Escape and the second Enter, which change nothing.
                      RunCase{"RightWhileKeysArePressed", true,
                              "Gr\xFC\xDF"
                              "e, K\xF6ln",
                              AsIs, 1000, true},
                      RunCase{"AccountRefused", true,
                              "Gr\xFC\xDF"
                              "e, K\xF6ln",
                              [](test_support::PamWrapperLogin& login) { login.refuse_account(); },
                              0, false},
                      RunCase{"NoService", true,
                              "Gr\xFC\xDF"
                              "e, K\xF6ln",
                              [](test_support::PamWrapperLogin& login) { login.remove_service(); },
                              0, false},
                      // Without the choice the stored password opens, as it always did.
                      RunCase{"NotChosenStoredPassword", false, "stored", AsIs, 0, true},
                      RunCase{"NotChosenLoginPassword", false,
                              "Gr\xFC\xDF"
                              "e, K\xF6ln",
                              AsIs, 0, false}),
    test_support::case_name);

// As root, on the real system's PAM rules: a test user with a login password of its own runs
// the saver; its stored password does not open the lock, its login password does.
TEST(LoginPasswordOnTheSystem, OpensForTheUsersLoginPasswordAndNotTheStoredOne)
{
    if (const std::optional<std::string> reason = test_support::why_system_login_cannot_run()) {
        GTEST_SKIP() << "skipped: " << *reason;
    }
    test_support::SystemUser user;
    ASSERT_TRUE(user.made());
    const std::string secret = test_support::random_letters(10);
    ASSERT_TRUE(user.set_password("K\xC3\xB6ln " + secret));
    const test_support::SystemServiceFile service;

    // The program and the Windows directory in a folder of the user's own: the build folder
    // may be closed to others.
    Folder folder;
    const std::string program = folder.path() + "/vornelix";
    const std::string windows = folder.path() + "/windows";
    fs::copy_file(PROGRAM, program);
    fs::create_directory(windows);
    ChooseLoginPassword(windows, true);
    saver_support::WriteControlIni(windows, {{"PWProtected", "1"}}, "stored");
    for (const std::string& path :
         {folder.path(), windows, windows + "/win.ini", windows + "/control.ini"}) {
        ASSERT_EQ(chown(path.c_str(), user.uid(), user.gid()), 0) << path;
    }
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    std::ofstream(windows + "/script");
    ASSERT_EQ(chown((windows + "/script").c_str(), user.uid(), user.gid()), 0);

    const std::string refused = windows + "/refused.png";
    const std::string opened = windows + "/opened.png";
    const std::string script = "500 key 0x20 32\n" + TypedAt(1000, "stored") +
                               "1100 key 0x0D 13\n"
                               "1500 key 0x0D 13\n"
                               "2000 screenshot " +
                               refused +
                               "\n"
                               "2500 key 0x20 32\n" +
                               TypedAt(3000, "K\xF6ln " + secret) +
                               "3100 key 0x0D 13\n"
                               "4000 screenshot " +
                               opened +
                               "\n"
                               "5000 terminate\n";
    const SaverEnd run = RunSaver(program, windows, script, {}, User{user.uid(), user.gid()});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_TRUE(Exists(refused)) << "the stored password opened the lock; " << run.errors;
    EXPECT_FALSE(Exists(opened)) << "the login password did not open the lock; " << run.errors;
}

}  // namespace
