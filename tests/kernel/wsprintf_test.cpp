// wsprintf: the conversions the platform's callers use, and that it never writes past the
// buffer it was given.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "win16/kernel.h"

namespace {

TEST(Wsprintf, FormatsTheConversions)
{
    char out[128];
    // The value returned counts the characters written without the closing NUL.
    EXPECT_EQ(wsprintf(out, "%u", static_cast<UINT>(65535)), 5);
    EXPECT_STREQ(out, "65535");
    // Without an l, the conversions take 16 bits: 40000 - 65536 = -25536, and -1 read as unsigned
    // is 65535.
    wsprintf(out, "%d|%d|%u", static_cast<int16_t>(-5), 40000, static_cast<int16_t>(-1));
    EXPECT_STREQ(out, "-5|-25536|65535");
    // With the l the full 32 bits count; neither -70000 nor 4000000000 would survive a cut to 16.
    wsprintf(out, "%ld|%lu|%lx|%lX", static_cast<LONG>(-70000), static_cast<DWORD>(4000000000u),
             static_cast<DWORD>(0xBEEF), static_cast<DWORD>(0xBEEF));
    EXPECT_STREQ(out, "-70000|4000000000|beef|BEEF");
    wsprintf(out, "[%s] [%5s] [%-5s] [%.2s] [%c] [%%] [%04x] [%#x]", "dir", "ab", "ab", "xyz", 'Q',
             0x2A, 0xFF);
    EXPECT_STREQ(out, "[dir] [   ab] [ab   ] [xy] [Q] [%] [002a] [0xff]");
}

TEST(Wsprintf, CutsAtTheBufferWithANul)
{
    // No size is passed, so the limit must come from the array's type: five characters and the
    // NUL.
    char small[6];
    // With 'X' in each place, a missing NUL shows up, as no leftover zero can end the string.
    std::fill(std::begin(small), std::end(small), 'X');
    EXPECT_EQ(wsprintf(small, "%s", "0123456789"), 5);
    EXPECT_STREQ(small, "01234");

    // Five digits and the NUL fill the six bytes exactly, so nothing may be cut here.
    char exact[6];
    EXPECT_EQ(wsprintf(exact, "%u", static_cast<UINT>(12345)), 5);
    EXPECT_STREQ(exact, "12345");
}

TEST(Wsprintf, KeepsToTheGuardAroundTheBuffer)
{
    // Arrays of char need no padding between them, so the first byte written past either end of
    // buffer lands in a guard.
    struct Guarded {
        char before[8];
        char buffer[10];
        char after[8];
    } g;
    std::fill(std::begin(g.before), std::end(g.before), 'B');
    std::fill(std::begin(g.after), std::end(g.after), 'A');
    wsprintf(g.buffer, "%s%s%lu%20d", "longer than ten", "and more", static_cast<DWORD>(9), 1);
    EXPECT_EQ(std::string(g.before, 8), std::string(8, 'B'));
    EXPECT_EQ(std::string(g.after, 8), std::string(8, 'A'));
    EXPECT_STREQ(g.buffer, "longer th");
}

TEST(Wsprintf, StopsAtTheWindowsLimitOf1024)
{
    // The array is far larger than the text, so the result of 1023 can come only from the limit:
    // 1024 bytes with the NUL.
    static char big[4096];
    const std::string long_text(3000, 'x');
    EXPECT_EQ(wsprintf(big, "%s", long_text.c_str()), 1023);
    EXPECT_EQ(std::string(big).size(), 1023u);
}

TEST(Wsprintf, WritesIntoAStdArray)
{
    std::array<char, 40> buffer{};
    EXPECT_EQ(wsprintf(buffer, "%u", static_cast<UINT>(2004)), 4);
    EXPECT_STREQ(buffer.data(), "2004");
}

}  // namespace
