// The string functions: the string sort of lstrcmpi and lstrcmp, Windows-1252 case mapping and
// the OEM conversion.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support/case_name.h"
#include "win16/kernel.h"

namespace {

// Pins the string functions to exact results, with bytes above 0x7F written as hex escapes so that
// the source's encoding plays no part. The comparison tests fix an order between characters, the
// case tests a mapping within Windows-1252, and the OEM tests a mapping between two code pages.
// The ordered pairs go through this helper, which reduces a result to -1, 0 or 1: 5 gives 1 - 0 =
// 1 and -3 gives 0 - 1 = -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

struct OrderCase {
    const char* name;
    const char* smaller;
    const char* larger;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class LstrcmpiOrder : public ::testing::TestWithParam<OrderCase> {};

// Checks both directions, since a comparison could get one right and still contradict itself in
// the other.
TEST_P(LstrcmpiOrder, PutsTheFirstBeforeTheSecond)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(sign(lstrcmpi(c.smaller, c.larger)), -1);
    EXPECT_EQ(sign(lstrcmpi(c.larger, c.smaller)), 1);
}

// The order is not that of the byte values: '~' is 0x7E and '0' is 0x30, yet the tilde comes
// first. 0xE9 sits between them, which a comparison of signed characters would miss. In "co-op"
// the hyphen counts as punctuation against the second 'o' of "coop"; a word sort would pass over
// it.
INSTANTIATE_TEST_SUITE_P(Pairs, LstrcmpiOrder,
                         ::testing::Values(OrderCase{"BracketBeforeUnderscore", "[..]", "_x"},
                                           OrderCase{"PunctuationBeforeDigit", "_x", "1a"},
                                           OrderCase{"DigitBeforeLetter", "1a", "abc"},
                                           OrderCase{"TildeBeforeDigit", "~", "0"},
                                           OrderCase{"HighCharacterAfterTilde", "~", "\xE9"},
                                           OrderCase{"HighCharacterBeforeDigit", "\xE9", "0"},
                                           OrderCase{"HyphenIsPlainPunctuation", "co-op", "coop"},
                                           OrderCase{"PrefixFirst", "a", "aa"},
                                           OrderCase{"PrefixFirstAgain", "aa", "abba"},
                                           OrderCase{"CaseIgnoredAcrossLetters", "apple", "BANANA"},
                                           OrderCase{"SpaceBeforeAll", " z", "!a"}),
                         test_support::case_name);

TEST(Lstrcmpi, IgnoresCaseIncludingAccentedLetters)
{
    EXPECT_EQ(lstrcmpi("PHOTO01.IMJ", "photo01.imj"), 0);
    // 0xC9 and 0xE9 are the two cases of one accented letter, so folding only A to Z would fail
    // here.
    EXPECT_EQ(lstrcmpi("\xC9t\xE9", "\xE9T\xC9"), 0);
    EXPECT_EQ(lstrcmpi("", ""), 0);
}

TEST(Lstrcmp, BreaksCaseTiesUpperFirst)
{
    EXPECT_LT(lstrcmp("A", "a"), 0);
    EXPECT_LT(lstrcmp("a", "B"), 0);
    EXPECT_LT(lstrcmp("Aaa", "aaa"), 0);
    // Case decides only when the letters are equal. The third letter settles this pair, although
    // 'A' would go before 'a' in a tie.
    EXPECT_LT(lstrcmp("aaa", "Aab"), 0);
    EXPECT_LT(lstrcmp("e", "Z"), 0);
    EXPECT_EQ(lstrcmp("same", "same"), 0);
}

TEST(Lstrcpy, CopiesConcatenatesAndCounts)
{
    char buffer[32];
    EXPECT_EQ(lstrcpy(buffer, "control"), buffer);
    EXPECT_EQ(lstrcat(buffer, ".ini"), buffer);
    EXPECT_STREQ(buffer, "control.ini");
    EXPECT_EQ(lstrlen(buffer), 11);
    EXPECT_EQ(lstrlen(""), 0);
}

TEST(AnsiUpper, UpperCasesWindows1252InPlace)
{
    // Most accented letters differ from their capitals by 0x20, but 0x9A, 0x9C and 0x9E differ by
    // 0x10 and 0xFF maps to 0x9F. The division sign 0xF7, 0xDF and 0xB5 have no capital in this
    // code page and stay.
    char text[] = "abc xyz \xE0\xE9\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5 123";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "ABC XYZ \xC0\xC9\xDE\xF7\x9F\x8A\x8C\x8E\xDF\xB5 123");
}

TEST(AnsiUpper, TakesOneCharacterInTheLowWord)
{
    // A pointer whose high part is zero carries a character, and the result comes back the same
    // way. Taking uint8_t keeps 0xE7 from being sign-extended into the high part.
    const auto one = [](uint8_t c) {
        return static_cast<uint8_t>(reinterpret_cast<uintptr_t>(
            AnsiUpper(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c)))));
    };
    EXPECT_EQ(one('q'), 'Q');
    EXPECT_EQ(one(0xE7), 0xC7);
    EXPECT_EQ(one('7'), '7');
}

TEST(AnsiLower, LowerCasesWindows1252InPlace)
{
    char text[] = "ABC \xC0\xD7\xDE\x8A\x9F";
    AnsiLower(text);
    EXPECT_STREQ(text, "abc \xE0\xD7\xFE\x9A\xFF");
}

TEST(OemToAnsi, ConvertsCodePage437)
{
    // "Ç", "ü", "é", "ñ", "£", "ß", "°", "½" and box drawings, which Windows-1252 lacks.
    char text[] = "A\x80\x81\x82\xA4\x9C\xE1\xF8\xAB \xC4\xB3\xDA\xDB~";
    // Source and destination may be the same buffer. The box drawings become look-alikes: 0xC4
    // '-', 0xB3 '|', 0xDA '+' and 0xDB '#'.
    OemToAnsi(text, text);
    EXPECT_STREQ(text, "A\xC7\xFC\xE9\xF1\xA3\xDF\xB0\xBD -|+#~");
}

TEST(OemToAnsi, WritesIntoAnotherBuffer)
{
    const char oem[] = "caf\x82";
    char ansi[8] = {};
    OemToAnsi(oem, ansi);
    EXPECT_STREQ(ansi, "caf\xE9");
    char back[8] = {};
    // 0x82 became 0xE9 above and must become 0x82 again, so the two conversions undo each other
    // for this letter.
    AnsiToOem(ansi, back);
    EXPECT_STREQ(back, oem);
}

}  // namespace
