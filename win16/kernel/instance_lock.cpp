#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kernel {

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::acquire(const std::string& path)
{
    release();
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        return false;
    }
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_others_running = errno == EWOULDBLOCK;
    }
    // Holding it shared from now on lets later processes see this one while they, too, run.
    int result;
    do {
        result = flock(m_fd, LOCK_SH);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        release();
        return false;
    }
    return true;
}

void InstanceLock::release()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    m_others_running = false;
}

}  // namespace kernel
