// OpenFile and the _l functions over POSIX descriptors. A file handle is a number of the
// kernel's own table, so that a stray handle never reaches a descriptor the kernel did not open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "kernel/code_pages.h"
#include "kernel/paths.h"
#include "open_files.h"
#include "win16/kernel.h"

namespace {

// DOS error codes that OpenFile leaves in nErrCode.
constexpr UINT DOS_FILE_NOT_FOUND = 2;
constexpr UINT DOS_PATH_NOT_FOUND = 3;
constexpr UINT DOS_TOO_MANY_OPEN_FILES = 4;
constexpr UINT DOS_ACCESS_DENIED = 5;

// No open file gets a handle below this, so the 0 that OpenFile returns for OF_PARSE and the 1 for
// OF_DELETE and OF_EXIST cannot be mistaken for one.
constexpr HFILE FIRST_HANDLE = 5;

// Open handles and the descriptors behind them. An entry owns its descriptor: it is closed by
// _lclose or close_open_files, and nowhere else.
std::map<HFILE, int> s_files;

UINT dos_error(int error)
{
    switch (error) {
        case ENOENT:
            return DOS_FILE_NOT_FOUND;
        case ENOTDIR:
            return DOS_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE:
            return DOS_TOO_MANY_OPEN_FILES;
        // Whatever has no case of its own, such as EACCES, EISDIR or EROFS, is reported as access
        // denied.
        default:
            return DOS_ACCESS_DENIED;
    }
}

int descriptor(HFILE file)
{
    auto it = s_files.find(file);
    return it == s_files.end() ? -1 : it->second;
}

HFILE add_file(int fd)
{
    // Takes the lowest free handle: with 5 and 6 open the next is 7, and once 5 is closed the next
    // is 5 again. When the range is used up, the descriptor is closed here, because the caller has
    // no other way to reach it.
    HFILE handle = FIRST_HANDLE;
    while (s_files.contains(handle)) {
        if (handle == INT16_MAX) {
            close(fd);
            return HFILE_ERROR;
        }
        ++handle;
    }
    s_files[handle] = fd;
    return handle;
}

bool exists(const std::string& native)
{
    struct stat info {};
    return stat(native.c_str(), &info) == 0;
}

// A name without a directory is created in the current directory and, when opened, looked for
// there first and then in the Windows directory.
std::string locate(LPCSTR path, UINT mode)
{
    std::string native = kernel::native_path(path);
    if (kernel::has_directory(path) || (mode & OF_CREATE) || exists(native)) {
        return native;
    }
    // Only a bare name that is missing from the current directory gets here. When the Windows
    // directory does not have it either, the first path is returned, so that the error and the
    // reported name refer to the current directory.
    const std::string in_windows = kernel::windows_directory() + "/" + native;
    return exists(in_windows) ? in_windows : native;
}

void fill_info(OFSTRUCT* info, const std::string& native, UINT error)
{
    if (!info) {
        return;
    }
    // Clearing the record also ends the name: the copy below stops one byte short of the field, so
    // its last byte stays 0 however long the path is.
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    info->fFixedDisk = 1;
    info->nErrCode = error;
    // The record holds the name in OEM characters and cut to its 128 bytes.
    const std::string absolute = kernel::absolute_path(native);
    // A native path that has no form in the API's terms is reported as it is.
    const std::string api = kernel::api_path(absolute).value_or(absolute);
    const size_t n = std::min(api.size(), sizeof info->szPathName - 1);
    for (size_t i = 0; i < n; ++i) {
        info->szPathName[i] = static_cast<char>(kernel::ansi_to_oem(static_cast<uint8_t>(api[i])));
    }
}

int open_flags(UINT mode)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer;
    // regular files behave the same either way.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (mode & 0x3) {
        case OF_WRITE:
            flags |= O_WRONLY;
            break;
        case OF_READWRITE:
            flags |= O_RDWR;
            break;
        default:
            flags |= O_RDONLY;
            break;
    }
    if (mode & OF_CREATE) {
        flags |= O_CREAT | O_TRUNC;
        if ((mode & 0x3) == OF_READ) {
            // A file created without a write mode is opened for both reading and writing, so that
            // the caller can fill what it has just made.
            flags = (flags & ~O_RDONLY) | O_RDWR;
        }
    }
    return flags;
}

}  // namespace

void kernel::close_open_files()
{
    for (const auto& entry : s_files) {
        close(entry.second);
    }
    s_files.clear();
}

// The mode bits are tried in a fixed order: OF_PARSE wins over OF_DELETE, and both return before
// anything is opened. With OF_PARSE the file need not exist. The record is filled on success as
// well as on failure, and info may be null when the caller does not want it.
HFILE WINAPI OpenFile(LPCSTR path, OFSTRUCT* info, UINT mode)
{
    if (!path) {
        fill_info(info, "", DOS_FILE_NOT_FOUND);
        return HFILE_ERROR;
    }
    const std::string native = locate(path, mode);
    if (mode & OF_PARSE) {
        fill_info(info, native, 0);
        return 0;
    }
    if (mode & OF_DELETE) {
        const bool removed = unlink(native.c_str()) == 0;
        fill_info(info, native, removed ? 0 : dos_error(errno));
        return removed ? 1 : HFILE_ERROR;
    }
    const int fd = open(native.c_str(), open_flags(mode), 0644);
    if (fd < 0) {
        fill_info(info, native, dos_error(errno));
        return HFILE_ERROR;
    }
    fill_info(info, native, 0);
    // Existence is tested by really opening the file in the mode asked for, so a file that is
    // there but refuses that access counts as a failure. The descriptor is closed again and never
    // enters the table.
    if (mode & OF_EXIST) {
        close(fd);
        return 1;
    }
    return add_file(fd);
}

UINT WINAPI _lread(HFILE file, void* buffer, UINT bytes)
{
    const int fd = descriptor(file);
    if (fd < 0) {
        return static_cast<UINT>(HFILE_ERROR);
    }
    size_t done = 0;
    // One read may return less than was asked for, so reading goes on until the buffer is full or
    // the file ends. With 30 bytes left, a request for 100 reads 30, then 0, and returns 30.
    while (done < bytes) {
        const ssize_t n = read(fd, static_cast<char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return static_cast<UINT>(HFILE_ERROR);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

UINT WINAPI _lwrite(HFILE file, const void* buffer, UINT bytes)
{
    const int fd = descriptor(file);
    if (fd < 0) {
        return static_cast<UINT>(HFILE_ERROR);
    }
    // Writing no bytes cuts the file at the current position, as in DOS.
    if (bytes == 0) {
        const off_t at = lseek(fd, 0, SEEK_CUR);
        return at >= 0 && ftruncate(fd, at) == 0 ? 0 : static_cast<UINT>(HFILE_ERROR);
    }
    size_t done = 0;
    while (done < bytes) {
        const ssize_t n = write(fd, static_cast<const char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that makes no progress counts as an error too, or the loop would never end.
        if (n <= 0) {
            return static_cast<UINT>(HFILE_ERROR);
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

LONG WINAPI _llseek(HFILE file, LONG offset, int16_t origin)
{
    const int fd = descriptor(file);
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    // An origin outside 0 to 2 has been mapped to SEEK_SET above, so it must be refused here,
    // before lseek moves the position.
    if (fd < 0 || origin < 0 || origin > 2) {
        return HFILE_ERROR;
    }
    const off_t at = lseek(fd, offset, whence);
    // A position beyond INT32_MAX does not fit the LONG result and is reported as an error.
    return at < 0 || at > INT32_MAX ? HFILE_ERROR : static_cast<LONG>(at);
}

HFILE WINAPI _lclose(HFILE file)
{
    auto it = s_files.find(file);
    if (it == s_files.end()) {
        return HFILE_ERROR;
    }
    const int result = close(it->second);
    // The entry goes even when close reports an error: the system may give the descriptor's number
    // to another file, which a kept handle would then reach.
    s_files.erase(it);
    return result == 0 ? 0 : HFILE_ERROR;
}

BOOL WINAPI MoveFileReplace(LPCSTR from, LPCSTR to)
{
    if (!from || !to) {
        return FALSE;
    }
    // rename replaces an existing target in one step. Both names are taken as given, without the
    // search in the Windows directory that OpenFile does.
    return rename(kernel::native_path(from).c_str(), kernel::native_path(to).c_str()) == 0;
}

BOOL WINAPI DeleteFileByName(LPCSTR path)
{
    return path && unlink(kernel::native_path(path).c_str()) == 0;
}
