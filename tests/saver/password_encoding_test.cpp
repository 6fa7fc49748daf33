// The stored form of passwords: a table of typed texts and the bytes that must land in
// control.ini, worked out by hand from the two passes.
#include <gtest/gtest.h>

#include <string>

#include "password/password_encoding.h"

namespace {

struct ScrambleCase {
    const char* name;
    std::string typed;
    std::string stored;
};

std::string Scrambled(std::string text)
{
    text.push_back('\0');
    ScramblePassword(text.data());
    text.pop_back();
    return text;
}

class ScramblePasswordTable : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(ScramblePasswordTable, GivesTheStoredForm)
{
    EXPECT_EQ(Scrambled(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ScramblePasswordTable,
    ::testing::Values(
        ScrambleCase{"Empty", "", ""},
        // One character: the length, then the end byte; 'A' ^ 1 = '@', '@' ^ '*' = 'j'.
        ScrambleCase{"OneCharacter", "A", "j"},
        // '<' ^ 1 would be '=' and '<' ^ '*' a control code: both mixes refused.
        ScrambleCase{"AllMixesRefused", "<", "<"},
        // Backward pass: the last byte's mix with the end byte would give NUL and is refused.
        ScrambleCase{"TwoCharacters", "AB", "A*"},
        ScrambleCase{"LowerCaseIsUpperCased", "ab", "A*"},
        ScrambleCase{"Word", "secret", "9j/l>{"},
        ScrambleCase{"Mixed", "PassWord", "I39XhfM9"},
        // Windows-1252 accented letters are upper-cased too (e-acute -> E-acute).
        ScrambleCase{"AccentedLetters", "\xE9t\xC9", "\xE3\xE3W"},
        ScrambleCase{"TwentyCharacters", "12345678901234567890", "123#567890123-567)9#"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrambleBytes, KeepsLetterCase)
{
    char lower[] = "a";
    ScrambleBytes(lower);
    // 'a' ^ 1 = '`', '`' ^ '*' = 'J': no upper-casing before the passes.
    EXPECT_STREQ(lower, "J");
}

TEST(MixByte, StoresOnlyAcceptableResults)
{
    // Every result byte, reached by mixing 0 with it (the high byte of the value plays no
    // part), against the table of acceptable bytes.
    for (int b = 0; b < 256; ++b) {
        BYTE working = 0;
        const BOOL stored = MixByte(working, static_cast<uint16_t>(0xFF00 | b));
        const bool expected = (b >= 0x21 && b <= 0x7E && b != '=' && b != '[' && b != ']') ||
                              b == 0x91 || b == 0x92 || b >= 0xA0;
        EXPECT_EQ(stored != FALSE, expected) << "byte " << b;
        EXPECT_EQ(working, expected ? b : 0) << "byte " << b;
    }
}

}  // namespace
