/*
 * Reads a file whole through one descriptor, and replaces one by writing a temporary neighbour and
 * renaming it into place. A replacement first follows symbolic links to the real target and
 * refuses a read-only one, then writes, syncs and closes the new content before the rename makes
 * it visible. The rename goes through a function pointer shared by all callers, so that its
 * failure can be provoked.
 */
#include "kernel/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kernel {

namespace {

RenameFunction s_rename = &::rename;

bool write_all(int fd, std::string_view content)
{
    // write may take only part of the content, so what it took is cut off the front and the rest
    // is tried again.
    while (!content.empty()) {
        const ssize_t n = write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Chains of links longer than this are taken as loops, as the system takes them.
constexpr int MAX_LINK_HOPS = 40;

std::string directory_of(const std::string& path)
{
    // "a.ini" gives ".", "/a.ini" gives "/" and "/x/a.ini" gives "/x".
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool is_read_only(const std::string& path)
{
    // The mode, not access(): the superuser may write every file, Windows refuses read-only ones.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

}  // namespace

std::string link_target(const std::string& native_path)
{
    std::string path = native_path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        // A target that fills the buffer may have been cut off, so the link itself is returned
        // rather than a wrong path.
        if (n <= 0 || static_cast<size_t>(n) == sizeof target) {
            return path;
        }
        const std::string next(target, static_cast<size_t>(n));
        // A relative target counts from the link's own directory: "/x/a.ini" pointing to "y/b.ini"
        // leads to "/x/y/b.ini".
        path = next[0] == '/' ? next : directory_of(path) + "/" + next;
    }
    return path;
}

ReadResult read_whole_file(const std::string& native_path, std::string& text)
{
    text.clear();
    // Without blocking: a FIFO in the place of the file must not hang the program. Whatever is
    // not a regular file is refused once it is open.
    const int fd = open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReadResult::Failed;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) {
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    return ReadResult::Read;
}

bool replace_file(const std::string& native_path, std::string_view content)
{
    const std::string path = link_target(native_path);
    if (is_read_only(path)) {
        return false;
    }
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = directory_of(path) + "/." + base + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat old {};
    // mkostemp creates the file with mode 0600, so the permissions of the old file are carried
    // over; a file that is new keeps 0600.
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    // fsync comes before the rename, so that after a crash the name does not lead to content that
    // never reached the disk.
    bool ok = fchmod(fd, mode) == 0 && write_all(fd, content) && fsync(fd) == 0;
    // close stands first in the condition so that it runs even when an earlier step failed.
    ok = close(fd) == 0 && ok;
    if (!ok || s_rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

RenameFunction set_rename_function(RenameFunction rename)
{
    const RenameFunction old = s_rename;
    s_rename = rename ? rename : &::rename;
    return old;
}

}  // namespace kernel
