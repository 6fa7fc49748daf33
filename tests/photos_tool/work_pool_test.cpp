// The workers that vornelix-photos reads and makes files on: every item done once, the counts
// finished told on the calling thread up to the last, one worker doing the items in order on
// the calling thread, and an item's exception thrown to the caller once no item runs.
#include "work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "test_support/case_name.h"

namespace vornelix_photos {
namespace {

// One run of the pool: the workers asked for and the items handed to them. The name labels the
// case in gtest's output through PrintTo.
struct PoolCase {
    const char* name;
    size_t workers;
    size_t items;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of PoolCase;
// otherwise a failing case would be shown as raw bytes.
void PrintTo(const PoolCase& c, std::ostream* out)
{
    *out << c.name;
}

class WorkPool : public testing::TestWithParam<PoolCase> {};

TEST_P(WorkPool, DoesEveryItemOnceAndTellsEachCountFinishedOnTheCallingThread)
{
    const PoolCase& c = GetParam();
    // One counter for each item, atomic because several workers may add at once. An item left out
    // shows as 0 and one done twice as 2.
    std::vector<std::atomic<int>> done(c.items);
    std::vector<size_t> told;
    bool told_on_caller = true;
    const std::thread::id caller = std::this_thread::get_id();
    run_on_workers(
        c.items, c.workers, [&](size_t item) { ++done[item]; },
        [&](size_t finished) {
            told.push_back(finished);
            told_on_caller = told_on_caller && std::this_thread::get_id() == caller;
        });
    for (size_t item = 0; item < c.items; ++item) EXPECT_EQ(done[item], 1) << item;
    EXPECT_TRUE(told_on_caller);
    // The counts must rise strictly but may skip: 3, 7, 2000 passes for 2000 items, while 3, 3
    // fails. Only the last one has to equal the number of items.
    for (size_t i = 1; i < told.size(); ++i) EXPECT_LT(told[i - 1], told[i]);
    if (c.items > 0) {
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.items);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkPool,
                         testing::Values(PoolCase{"OneWorker", 1, 50},
                                         PoolCase{"ManyWorkers", 8, 2000},
                                         PoolCase{"MoreWorkersThanItems", 16, 3},
                                         PoolCase{"NoItems", 4, 0}),
                         test_support::case_name);

TEST(WorkPoolOfOne, DoesTheItemsInOrderOnTheCallingThread)
{
    std::vector<size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    // The vector needs no lock because a single worker must stay on the calling thread, which the
    // first check inside the item confirms.
    run_on_workers(5, 1, [&](size_t item) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(item);
    });
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST(WorkPoolFailure, ThrowsTheItemsExceptionOnceNoItemRuns)
{
    // The same promise is checked for the calling thread working alone and for four workers, where
    // other items may be under way when item 10 throws.
    for (size_t workers : {1, 4}) {
        std::atomic<int> running = 0;
        EXPECT_THROW(run_on_workers(1000, workers,
                                    [&](size_t item) {
                                        ++running;
                                        // Item 10 takes itself out of the count before it throws,
                                        // so the count holds only items still inside the function.
                                        // The yield gives other workers a chance to be inside at
                                        // that moment.
                                        const bool fails = item == 10;
                                        std::this_thread::yield();
                                        --running;
                                        if (fails) throw std::runtime_error("item 10");
                                    }),
                     std::runtime_error)
            << workers;
        // Anything but 0 means the call came back while a worker was still in an item, which would
        // then touch a counter whose scope is about to end.
        EXPECT_EQ(running, 0) << workers;
    }
}

}  // namespace
}  // namespace vornelix_photos
