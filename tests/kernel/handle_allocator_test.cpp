// The 16-bit handle allocator: handles in turn within their range, never 0, skipping those in
// use, wrapping at the end of the range, and 0 once every handle is taken.
#include "kernel/handle_allocator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HandleAllocator, GivesHandlesInTurnAndSkipsThoseInUse)
{
    kernel::HandleAllocator handles(0x0400, 0x040A, 2);
    std::set<uint16_t> used{0x0402};
    auto in_use = [&](uint16_t h) { return used.count(h) != 0; };
    EXPECT_EQ(handles.next(in_use), 0x0400);
    EXPECT_EQ(handles.next(in_use), 0x0404);
    handles.reset();
    EXPECT_EQ(handles.next(in_use), 0x0400);
}

TEST(HandleAllocator, WrapsWithinItsRangeAndNeverThroughZero)
{
    kernel::HandleAllocator handles(0xFFFD, 0xFFFF);
    auto none = [](uint16_t) { return false; };
    EXPECT_EQ(handles.next(none), 0xFFFD);
    EXPECT_EQ(handles.next(none), 0xFFFE);
    EXPECT_EQ(handles.next(none), 0xFFFF);
    EXPECT_EQ(handles.next(none), 0xFFFD) << "the count wrapped past the range";
}

TEST(HandleAllocator, AnswersZeroWhenEveryHandleIsInUse)
{
    kernel::HandleAllocator handles(1, 0xFFFF);
    EXPECT_EQ(handles.next([](uint16_t) { return true; }), 0);
    std::set<uint16_t> used;
    for (unsigned i = 1; i < 0xFFFF; ++i) used.insert(static_cast<uint16_t>(i));
    EXPECT_EQ(handles.next([&](uint16_t h) { return used.count(h) != 0; }), 0xFFFF);
}

}  // namespace
