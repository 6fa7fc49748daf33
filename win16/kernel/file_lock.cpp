// The advisory lock of a profile file, taken on a lock file beside it.
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kernel {

namespace {

bool is_regular_file(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool wait_for_lock(int fd)
{
    int result;
    do {
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

FileLock::FileLock(const std::string& lock_path)
{
    // Without blocking and without following a link, so that a FIFO or a link planted in its
    // place can neither hang the write nor lead it elsewhere.
    m_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        return;
    }
    if (!is_regular_file(m_fd) || !wait_for_lock(m_fd)) {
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
