#include "instance_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "lock_files.h"

namespace kernel {

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::acquire(const std::string& path)
{
    release();
    m_fd = open_lock_file(path);
    if (m_fd < 0) {
        return false;
    }
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_others_running = errno == EWOULDBLOCK;
    }
    // Holding it shared from now on lets later processes see this one while they, too, run.
    if (!lock_retrying(m_fd, LOCK_SH)) {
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
