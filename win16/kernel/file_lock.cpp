// The advisory lock of a profile file, taken on a lock file beside it.
#include "file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include "lock_files.h"

namespace kernel {

FileLock::FileLock(const std::string& lock_path)
{
    m_fd = open_lock_file(lock_path);
    if (m_fd >= 0 && !lock_retrying(m_fd, LOCK_EX)) {
        close(m_fd);
        m_fd = -1;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

std::string lock_path_of(const std::string& native_path)
{
    return native_path + ".lock";
}

}  // namespace kernel
