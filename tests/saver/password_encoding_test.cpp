// The stored form of passwords: a table of typed texts and the bytes that must land in
// control.ini, worked out by hand from the two passes.
#include "password/password_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_support/case_name.h"

namespace {

struct ScrambleCase {
    const char* name;
    std::string typed;
    std::string stored;
};

void PrintTo(const ScrambleCase& c, std::ostream* out)
{
    *out << c.name;
}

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
        ScrambleCase{"LowerCaseIsUpperCased", "ab", "A*"}, ScrambleCase{"Word", "secret", "9j/l>{"},
        ScrambleCase{"Mixed", "PassWord", "I39XhfM9"},
        // Windows-1252 accented letters are upper-cased too (e-acute -> E-acute).
        ScrambleCase{"AccentedLetters", "\xE9t\xC9", "\xE3\xE3W"},
        ScrambleCase{"TwentyCharacters", "12345678901234567890", "123#567890123-567)9#"}),
    test_support::case_name);

TEST(ScrambleBytes, KeepsLetterCase)
{
    char lower[] = "a";
    ScrambleBytes(lower);
    // 'a' ^ 1 = '`', '`' ^ '*' = 'J': no upper-casing before the passes.
    EXPECT_STREQ(lower, "J");
}

struct MixCase {
    const char* name;
    BYTE result;
    bool stored;
};

void PrintTo(const MixCase& mix, std::ostream* out)
{
    *out << mix.name;
}

class MixByteTable : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixByteTable, StoresTheResultOnlyWhenItIsAcceptable)
{
    // Mixing 0 with a value gives its low byte; the high byte plays no part.
    BYTE working = 0;
    const BOOL stored = MixByte(working, static_cast<uint16_t>(0xFF00 | GetParam().result));
    EXPECT_EQ(stored != FALSE, GetParam().stored);
    EXPECT_EQ(working, GetParam().stored ? GetParam().result : 0);
}

// The edges of the acceptable bytes: printable ASCII without '=', '[' and ']', the two
// typographic single quotes, and everything from 0xA0 up.
INSTANTIATE_TEST_SUITE_P(
    Bytes, MixByteTable,
    ::testing::Values(MixCase{"Nul", 0x00, false}, MixCase{"Space", 0x20, false},
                      MixCase{"Exclamation", 0x21, true}, MixCase{"LessThan", 0x3C, true},
                      MixCase{"Equals", 0x3D, false}, MixCase{"GreaterThan", 0x3E, true},
                      MixCase{"CapitalZ", 0x5A, true}, MixCase{"OpenBracket", 0x5B, false},
                      MixCase{"Backslash", 0x5C, true}, MixCase{"CloseBracket", 0x5D, false},
                      MixCase{"Caret", 0x5E, true}, MixCase{"Tilde", 0x7E, true},
                      MixCase{"Delete", 0x7F, false}, MixCase{"Euro", 0x80, false},
                      MixCase{"BeforeOpenQuote", 0x90, false}, MixCase{"OpenQuote", 0x91, true},
                      MixCase{"CloseQuote", 0x92, true}, MixCase{"OpenDoubleQuote", 0x93, false},
                      MixCase{"BeforeNoBreakSpace", 0x9F, false},
                      MixCase{"NoBreakSpace", 0xA0, true}, MixCase{"LowerYDiaeresis", 0xFF, true}),
    test_support::case_name);

}  // namespace
