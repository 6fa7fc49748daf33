// Starts the login probe (probe/login_probe.cpp) in a process of its own: with an environment
// set before it starts, as pam_wrapper's preload must be, and as another user where asked.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace login_test {

struct ProbeUser {
    uid_t uid;
    gid_t gid;
};

struct ProbeRun {
    int exit_status = -1;  // -1 when it did not end normally
    std::string errors;    // its standard error
    // One "verdict<TAB>reason" line for each check, in order.
    std::vector<std::string> verdicts;
    std::vector<std::string> reasons;
};

struct ProbeRequest {
    std::vector<std::string> typed;            // the texts, as Windows-1252 bytes
    std::vector<std::string> environment;      // NAME=value, added to this process's
    std::optional<std::string> hold_fifo;      // passed as --hold FIFO
    std::optional<ProbeUser> user;             // run as this user (needs root)
    std::string probe = VORNELIX_LOGIN_PROBE;  // the probe's path
};

ProbeRun run_login_probe(const ProbeRequest& request);

// A folder of the test's own under /tmp, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return m_path; }
    // Writes text to the file of that name inside the folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string m_path;
};

}  // namespace login_test
