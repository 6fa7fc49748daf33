// The lock that tells a process whether another process of the same module runs with the same
// Windows directory. Every process holds a shared lock on one file in that directory for its
// life; a process that cannot take it exclusively for a moment knows that another one holds it.
#pragma once

#include <string>

namespace kernel {

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Takes the lock on `path`; false when the file cannot be opened or locked.
    bool acquire(const std::string& path);
    void release();

    // Whether another process held the lock when this one took it.
    bool others_running() const { return m_others_running; }

private:
    int m_fd = -1;
    bool m_others_running = false;
};

}  // namespace kernel
