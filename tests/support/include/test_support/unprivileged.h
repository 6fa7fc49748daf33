// Runs the permission-sensitive part of a test as a user without root rights: the superuser
// reads and writes every file whatever its mode, so as root the part runs in a child process
// that has given up its rights (user and group 65534, no supplementary groups).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// The user and group that a child of root becomes.
constexpr unsigned UNPRIVILEGED_ID = 65534;

// Runs part with the rights of an ordinary user and adds a test failure when one of its
// assertions failed. Without root rights it runs part in this process; as root it runs part in
// a child that first hands the paths given (and everything under them) to the unprivileged
// user, then drops its rights; the child's failures are printed by the child and reported here
// through its exit status.
void as_unprivileged_user(const std::vector<std::string>& paths_to_hand_over,
                          const std::function<void()>& part);

}  // namespace test_support
