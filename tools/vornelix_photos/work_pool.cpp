// The workers are started for each batch and ended with it: a batch is all the files of a run,
// so starting a thread costs nothing beside the work, and no thread outlives what it serves.
#include "work_pool.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vornelix_photos {
namespace {

void run_in_order(size_t count, const std::function<void(size_t)>& work,
                  const std::function<void(size_t)>& finished)
{
    for (size_t item = 0; item < count; ++item) {
        work(item);
        if (finished) finished(item + 1);
    }
}

// What the workers share: the next item to take, the count finished, the first failure.
class Batch {
public:
    Batch(size_t count, const std::function<void(size_t)>& work) : m_count(count), m_work(work) {}

    void work_on()
    {
        for (;;) {
            size_t item;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (m_failure || m_next == m_count) return;
                item = m_next++;
            }
            std::exception_ptr failure;
            try {
                m_work(item);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (failure && !m_failure) m_failure = failure;
                ++m_done;
            }
            m_changed.notify_one();
        }
    }

    // Tells each new count finished until every item started has ended; the first failure.
    std::exception_ptr wait(const std::function<void(size_t)>& finished)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        size_t told = 0;
        for (;;) {
            m_changed.wait(hold, [&] { return m_done != told || ended(); });
            const bool last = ended();
            if (m_done != told) {
                told = m_done;
                if (finished) {
                    hold.unlock();
                    finished(told);
                    hold.lock();
                }
            }
            if (last) return m_failure;
        }
    }

private:
    bool ended() const { return m_done == m_next && (m_next == m_count || m_failure); }

    const size_t m_count;
    const std::function<void(size_t)>& m_work;
    std::mutex m_lock;
    std::condition_variable m_changed;
    size_t m_next = 0;
    size_t m_done = 0;
    std::exception_ptr m_failure;
};

}  // namespace

size_t processors_available()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void run_on_workers(size_t count, size_t workers, const std::function<void(size_t)>& work,
                    const std::function<void(size_t)>& finished)
{
    if (workers <= 1 || count <= 1) return run_in_order(count, work, finished);
    Batch batch(count, work);
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < std::min(workers, count); ++i) {
        try {
            threads.emplace_back([&batch] { batch.work_on(); });
        } catch (const std::system_error&) {
            break;  // the threads started so far do the work
        }
    }
    if (threads.empty()) return run_in_order(count, work, finished);
    const std::exception_ptr failure = batch.wait(finished);
    threads.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vornelix_photos
