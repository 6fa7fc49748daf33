// The login check's conversions against the C library's own Windows-1252 table: every typed
// byte reaches PAM as that table's UTF-8, and PAM's messages come back in the dialog's set.
#include "windows_1252_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "test_support/case_name.h"

namespace {

// One Windows-1252 byte as UTF-8 through iconv; nothing for the five unassigned codes.
std::optional<std::string> iconv_utf8_of(unsigned char byte)
{
    iconv_t converter = iconv_open("UTF-8", "CP1252");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* in_at = in;
    char* out_at = out;
    size_t in_left = 1;
    size_t out_left = sizeof out;
    const size_t done = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    return std::string(out, out_at);
}

TEST(LoginText, TypedCharactersReachPamAsTheirUtf8)
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::optional<std::string> expected = iconv_utf8_of(byte);
        const std::string typed(1, static_cast<char>(byte));
        const login::SecretText utf8 = login::utf8_secret_from_windows_1252(typed);
        if (expected) {
            EXPECT_EQ(std::string(utf8.c_str(), utf8.size()), *expected) << "byte " << byte;
            // What becomes of control characters in messages is the table's below.
            if (byte >= 0x20 && byte != 0x7F) {
                EXPECT_EQ(login::windows_1252_from_utf8(*expected), typed) << "byte " << byte;
            }
        } else {
            // Unassigned: the control character of that number, as the platform's kernel has it.
            const std::string control = {static_cast<char>(0xC2), static_cast<char>(byte)};
            EXPECT_EQ(std::string(utf8.c_str(), utf8.size()), control) << "byte " << byte;
        }
    }
}

struct MessageCase {
    const char* name;
    std::string utf8;
    std::string shown;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoginMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(LoginMessages, ReachTheDialogInItsCharacterSet)
{
    EXPECT_EQ(login::windows_1252_from_utf8(GetParam().utf8), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginMessages,
    testing::Values(
        MessageCase{"Plain", "Your account has expired.", "Your account has expired."},
        MessageCase{"Translated", "Ihr Konto ist abgelaufen \xE2\x80\x93 bitte \xC3\xA4ndern",
                    "Ihr Konto ist abgelaufen \x96 bitte \xE4ndern"},
        MessageCase{"OutsideTheSet", "\xCE\xA9 \xF0\x9F\x94\x92", "? ?"},
        MessageCase{"Malformed",
                    "a\xC3"
                    "b\xFF"
                    "c",
                    "a?b?c"},
        MessageCase{"LineBreakKeptTabsBlank", "one\ntwo\tthree\r", "one\ntwo three "},
        MessageCase{"Long", std::string(1000, 'x'), std::string(login::MESSAGE_LIMIT, 'x')}),
    test_support::case_name);

}  // namespace
