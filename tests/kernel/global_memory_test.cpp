// Global memory: zero-filled, fixed and moveable blocks, blocks beyond 64 KB in one piece, the
// lock count, and the count of live blocks that tests use to find leaks.
#include "kernel/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

using kernel::global_memory::live_block_count;

class GlobalMemory : public kernel_test::KernelTest {};

// GHND asks for a moveable, zeroed block, and 300000 bytes reach into a fifth 64 KB piece, since
// four hold only 262144.
TEST_F(GlobalMemory, ZeroInitFillsTheWholeBlock)
{
    const HGLOBAL block = GlobalAlloc(GHND, 300000);
    ASSERT_NE(block, 0);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_GE(GlobalSize(block), 300000u);
    // A step of 4099 is 3 more than 4096, so the samples fall at a different place in each 4 KB
    // page. The last one is at 73 * 4099 = 299227, which is why the final byte is checked by
    // itself afterwards.
    for (size_t i = 0; i < 300000; i += 4099) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    EXPECT_EQ(bytes[299999], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemory, ABlockBeyond64KIsOnePiece)
{
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 3 * 65536 + 10);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // A huge pointer steps by __AHINCR from one 64 KB piece to the next.
    bytes[2 * __AHINCR + 5] = 0x5A;
    // 2 * 65536 + 5 = 131077, so the huge step and the plain index meet only if __AHINCR is 65536.
    EXPECT_EQ(bytes[131077], 0x5A);
    std::memset(bytes, 0xFF, 3 * 65536 + 10);
    GlobalFree(block);
}

TEST_F(GlobalMemory, CountsLiveBlocks)
{
    const size_t before = live_block_count();
    const HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 16);
    // A block of zero bytes still gets a handle of its own and counts as live.
    const HGLOBAL b = GlobalAlloc(GMEM_FIXED, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(live_block_count(), before + 2);
    EXPECT_EQ(GlobalFree(a), 0);
    EXPECT_EQ(live_block_count(), before + 1);
    EXPECT_EQ(GlobalFree(a), a) << "a second free fails and returns the handle";
    GlobalFree(b);
    EXPECT_EQ(live_block_count(), before);
}

TEST_F(GlobalMemory, UnlockAnswersWhetherTheBlockStaysLocked)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    // Two locks are held here, so the first unlock leaves one and answers TRUE, and the second
    // leaves none and answers FALSE. A third must not push the count below zero.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked any more";
    GlobalFree(block);
}

TEST_F(GlobalMemory, InvalidHandlesGiveNothing)
{
    EXPECT_EQ(GlobalLock(0x7777), nullptr);
    EXPECT_EQ(GlobalSize(0x7777), 0u);
    EXPECT_FALSE(GlobalUnlock(0x7777));
}

TEST_F(GlobalMemory, RefusesWhatTheMachineCannotGive)
{
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu), 0);
    // One more allocation may succeed and the next gives 0. The later call with -1 lifts the limit
    // again.
    kernel::global_memory::fail_after(1);
    const HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(first, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    kernel::global_memory::fail_after(-1);
    const HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(again, 0);
    GlobalFree(first);
    GlobalFree(again);
}

}  // namespace
