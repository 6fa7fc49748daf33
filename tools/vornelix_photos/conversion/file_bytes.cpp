// Whole files and their heads, read through the descriptor so that the size checked is the
// size of the file read.
#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vornelix_photos {
namespace {

class Descriptor {
public:
    explicit Descriptor(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads up to bytes.size() bytes; gives how many, or -1 with errno set.
ssize_t read_fully(int fd, std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += size_t(n);
    }
    return ssize_t(done);
}

}  // namespace

std::string read_file_bytes(const std::string& path, size_t largest, std::vector<uint8_t>& bytes)
{
    const Descriptor file(path);
    struct stat info {};
    if (file.get() < 0 || fstat(file.get(), &info) != 0) return std::strerror(errno);
    if (uint64_t(info.st_size) > largest) return "too large a file to convert";
    bytes.resize(size_t(info.st_size));
    const ssize_t n = read_fully(file.get(), bytes);
    if (n < 0) return std::strerror(errno);
    bytes.resize(size_t(n));
    return {};
}

std::vector<uint8_t> read_file_head(const std::string& path, size_t count)
{
    const Descriptor file(path);
    std::vector<uint8_t> head(count);
    const ssize_t n = file.get() < 0 ? -1 : read_fully(file.get(), head);
    head.resize(n < 0 ? 0 : size_t(n));
    return head;
}

}  // namespace vornelix_photos
