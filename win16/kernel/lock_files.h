// The opening and locking of the files that the kernel's advisory locks are taken on.
#pragma once

#include <string>

namespace kernel {

// Opens the lock file at path for reading and writing, created (0600) when missing. Without
// blocking and without following a link, so that a FIFO or a link planted in its place can
// neither hang the caller nor lead it elsewhere: -1 when it cannot be opened or is not a
// regular file.
int open_lock_file(const std::string& path);

// flock(fd, operation), taken again when a signal interrupts it; false when it fails.
bool lock_retrying(int fd, int operation);

}  // namespace kernel
