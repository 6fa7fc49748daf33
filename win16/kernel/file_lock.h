// The advisory lock that a change of a profile file holds around its read, change and rename,
// so that a writer in another process waits for the one before it and sees its change. The
// lock is taken on a file of its own beside the profile file ("control.ini.lock"): the profile
// file itself is replaced by every write, and a lock on the replaced file would hold nothing.
#pragma once

#include <string>

namespace kernel {

class FileLock {
public:
    // Waits until the lock on the file at lock_path (created when missing) is this process's.
    explicit FileLock(const std::string& lock_path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // False when the lock file cannot be made or locked (a read-only or full directory, or
    // something else than a regular file in its place).
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The lock file of a profile file.
std::string lock_path_of(const std::string& native_path);

}  // namespace kernel
