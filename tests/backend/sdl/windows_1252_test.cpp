// Text between the desktop's UTF-8 and the API's Windows-1252: what maps, what is left out, and
// malformed input that must not turn into characters.
#include "input/windows_1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support/case_name.h"

namespace {

// One row of the table. An empty characters vector means that the input must yield no character at
// all, which is not the same as yielding a substitute.
struct TextCase {
    const char* name;
    std::string utf8;
    std::vector<uint8_t> characters;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class FromUtf8 : public ::testing::TestWithParam<TextCase> {};

TEST_P(FromUtf8, GivesTheWindows1252Characters)
{
    EXPECT_EQ(sdl_backend::windows_1252_from_utf8(GetParam().utf8), GetParam().characters);
}

// NotInTheSet splits its literal because a hex escape runs on through hex digits and would take in
// the b. Overlong spells a slash in two bytes and then in three; BeyondUnicode encodes U+110000,
// one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, FromUtf8,
    ::testing::Values(
        TextCase{"Ascii", "aZ9 ~", {'a', 'Z', '9', ' ', '~'}},
        TextCase{"Latin1", "\xC3\xA9\xC3\xBF\xC2\xA0", {0xE9, 0xFF, 0xA0}},
        TextCase{"EuroAndQuotes", "\xE2\x82\xAC\xE2\x80\x98\xE2\x80\x99", {0x80, 0x91, 0x92}},
        TextCase{"TradeMarkAndOe", "\xE2\x84\xA2\xC5\x93", {0x99, 0x9C}},
        TextCase{"NotInTheSet",
                 "a\xCE\xA9"
                 "b\xF0\x9F\x98\x80",
                 {'a', 'b'}},
        TextCase{"C1ControlIsNotItsByte", "\xC2\x81", {}},
        TextCase{"LoneContinuation", "\x80x", {'x'}}, TextCase{"Truncated", "\xE2\x82", {}},
        TextCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", {}},
        TextCase{"BeyondUnicode", "\xF4\x90\x80\x80", {}}),
    test_support::case_name);

TEST(ToUtf8, TitlesKeepTheirCharactersAndMarkTheUndefinedOnes)
{
    EXPECT_EQ(sdl_backend::utf8_from_windows_1252("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
    // 0x81 has no character in Windows-1252. This direction marks it with U+FFFD, EF BF BD in
    // UTF-8, where the other direction leaves unmappable text out.
    EXPECT_EQ(sdl_backend::utf8_from_windows_1252("\x81"), "\xEF\xBF\xBD");
}

}  // namespace
