// Dropping root rights for one part of a test: a child process that becomes an ordinary user.
#include "test_support/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

namespace {

namespace fs = std::filesystem;

bool hand_over(const std::string& path)
{
    std::error_code error;
    // lchown changes a symbolic link itself, so a link in the tree does not hand over a target
    // that lies outside it.
    if (lchown(path.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0) {
        return false;
    }
    // symlink_status does not follow links either, so a path that is a link to a folder ends here
    // without its contents being visited.
    if (!fs::is_directory(fs::symlink_status(path, error))) {
        return true;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, error)) {
        if (lchown(entry.path().c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0) {
            return false;
        }
    }
    return !error;
}

bool drop_rights()
{
    // setuid comes last because the two group calls need root rights.
    return setgroups(0, nullptr) == 0 && setgid(UNPRIVILEGED_ID) == 0 &&
           setuid(UNPRIVILEGED_ID) == 0 && geteuid() == UNPRIVILEGED_ID;
}

}  // namespace

void as_unprivileged_user(const std::vector<std::string>& paths_to_hand_over,
                          const std::function<void()>& part)
{
    if (geteuid() != 0) {
        part();
        return;
    }
    for (const std::string& path : paths_to_hand_over) {
        // The hand-over needs root and so happens before the fork. A failed assertion returns from
        // this function, and part is then not run.
        ASSERT_TRUE(hand_over(path)) << "cannot hand " << path << " to the unprivileged user";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "cannot start the unprivileged part";
    if (child == 0) {
        if (!drop_rights()) {
            ADD_FAILURE() << "cannot drop root rights";
            _exit(1);
        }
        // In the child, part works on a copy of the memory: variables it changes keep their old
        // values in the parent, while changes to files remain.
        part();
        // _exit, so that the child ends without the parent's test machinery running again.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status))
        << "the unprivileged part ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its output is above)";
}

}  // namespace test_support
