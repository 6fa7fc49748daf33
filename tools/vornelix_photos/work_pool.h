// The workers that a run's work on each file spreads over: looking at the files found, reading
// the JPEG files, making the photo folder's files. The walk, the naming and every message stay
// on the calling thread, and each item leaves its result in a place of its own, so that a run
// gives the same names and messages in the same order whatever the count of workers.
#pragma once

#include <cstddef>
#include <functional>

namespace vornelix_photos {

// The processors this process may run on; at least 1.
size_t processors_available();

// Runs work(i) for each i below count on at most `workers` threads, each item on one of them,
// at most one item a worker at a time. finished(done) is called on the calling thread, which
// does no item itself, as items finish, with the count finished so far. With one worker every
// item runs on the calling thread, in order. An exception of an item stops the items not yet
// started and is thrown here once those started have ended.
void run_on_workers(size_t count, size_t workers, const std::function<void(size_t item)>& work,
                    const std::function<void(size_t done)>& finished = {});

}  // namespace vornelix_photos
