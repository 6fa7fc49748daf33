#include "failing_directory.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

namespace failing {

namespace {

// The capabilities by which root writes where a mode forbids it.
constexpr unsigned OVERRIDING[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Raises or lowers the overriding capabilities in the effective set; the permitted set keeps
// them, so that they can come back.
void SetOverriding(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
    if (syscall(SYS_capget, &header, data.data()) != 0) return;
    for (unsigned capability : OVERRIDING) {
        const unsigned bit = 1u << (capability % 32);
        if (on) {
            data[capability / 32].effective |= data[capability / 32].permitted & bit;
        } else {
            data[capability / 32].effective &= ~bit;
        }
    }
    syscall(SYS_capset, &header, data.data());
}

bool WriteFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

// A mount namespace of this process only; a user who is not root gets one through a user
// namespace of its own, in which it keeps its own ids.
std::string EnterMountNamespace()
{
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        if (!WriteFile("/proc/self/setgroups", "deny") ||
            !WriteFile("/proc/self/uid_map",
                       std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map",
                       std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return "the user namespace's ids could not be mapped";
    }
    // Nothing mounted here may reach the system's own mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount --make-rprivate: ") + std::strerror(errno);
    return {};
}

std::string FillerPath(const std::string& directory)
{
    return directory + "/filler";
}

}  // namespace

ReadOnlyDirectory::ReadOnlyDirectory(std::string path) : m_path(std::move(path))
{
    SetOverriding(false);
    m_read_only = chmod(m_path.c_str(), 0500) == 0;
}

ReadOnlyDirectory::~ReadOnlyDirectory()
{
    Mend();
}

void ReadOnlyDirectory::Mend()
{
    if (m_read_only) chmod(m_path.c_str(), 0700);
    m_read_only = false;
    SetOverriding(true);
}

FullDirectory::FullDirectory(std::string path) : m_path(std::move(path))
{
    m_failure = EnterMountNamespace();
    if (m_failure.empty() &&
        mount("vornelix-full", m_path.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
        m_failure = std::string("mount tmpfs: ") + std::strerror(errno);
    }
}

FullDirectory::~FullDirectory()
{
    if (m_failure.empty()) umount2(m_path.c_str(), MNT_DETACH);
}

bool FullDirectory::Mounted(std::string& reason) const
{
    reason = m_failure;
    return m_failure.empty();
}

void FullDirectory::Fill()
{
    const int fd = open(FillerPath(m_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // Large pieces first, then single bytes, until not one more fits.
    static const std::array<char, 65536> zeros{};
    for (size_t piece = zeros.size(); piece > 0; piece /= 2) {
        while (write(fd, zeros.data(), piece) == static_cast<ssize_t>(piece)) {
        }
    }
    close(fd);
}

void FullDirectory::Mend()
{
    unlink(FillerPath(m_path).c_str());
}

}  // namespace failing
