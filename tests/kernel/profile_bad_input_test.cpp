// Profile files that are not what a profile should be: empty, binary, huge, in CRLF or without
// a final newline, with lines without '=' and values of 10,000 characters. Reading gives values
// or defaults without a crash or a hang, and a write keeps every unrelated byte.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "kernel_fixture.h"
#include "test_support/case_name.h"
#include "win16/kernel.h"

namespace {

// The text is made in the test's own process, so that other tests do not pay for it.
struct BadFile {
    const char* name;
    std::string (*make)();
};

void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

std::string binary_noise()
{
    std::mt19937 random(7);
    std::string s(100000, '\0');
    for (char& c : s) {
        c = static_cast<char>(random());
    }
    return s;
}

std::string huge_file()
{
    std::string s;
    for (int i = 0; s.size() < 30u * 1024 * 1024; ++i) {
        s += "[section" + std::to_string(i % 5000) + "]\nkey=" + std::string(200, 'v') + "\n";
    }
    return s + "[s]\nk=found\n";
}

class ProfileBadInput : public kernel_test::KernelTest,
                        public ::testing::WithParamInterface<BadFile> {};

TEST_P(ProfileBadInput, ReadsAndWritesWithoutLosingBytes)
{
    const std::string text = GetParam().make();
    write_file(windows_file("control.ini"), text);
    char buffer[64];
    GetPrivateProfileString("s", "k", "dflt", buffer, sizeof buffer, "control.ini");
    GetPrivateProfileInt("s", "k", 10, "control.ini");
    GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, "control.ini");

    ASSERT_TRUE(WritePrivateProfileString("Fresh.Section", "NEW", "value", "control.ini"));
    const std::string after = read_file(windows_file("control.ini"));
    ASSERT_GE(after.size(), text.size());
    EXPECT_EQ(after.compare(0, text.size(), text), 0) << "the old bytes are all still there";
    GetPrivateProfileString("Fresh.Section", "NEW", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "value");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileBadInput,
    ::testing::Values(
        BadFile{"Empty", [] { return std::string(); }}, BadFile{"Binary", binary_noise},
        BadFile{"NulBytes", [] { return std::string("[s]\nk=a\0b\n\0\0[\0]\n", 14); }},
        BadFile{"CrLf", [] { return std::string("[s]\r\nk=1\r\n"); }},
        BadFile{"NoFinalNewline", [] { return std::string("[s]\nk=1"); }},
        BadFile{"LoneCarriageReturns", [] { return std::string("[s]\rk=1\r[t]\rj=2"); }},
        BadFile{"NoEqualsAnywhere", [] { return std::string("[s]\njust words\n[unclosed\n]\n"); }},
        BadFile{"DuplicatesEverywhere",
                [] { return std::string("[s]\nk=1\nk=2\n[s]\nk=3\n[S]\n"); }},
        BadFile{"LongValue", [] { return "[s]\nk=" + std::string(10000, 'x') + "\n"; }},
        BadFile{"LongLineWithoutNewline", [] { return std::string(200000, '='); }},
        BadFile{"Huge", huge_file}),
    test_support::case_name);

class ProfileLongValue : public kernel_test::KernelTest {};

TEST_F(ProfileLongValue, IsCutToTheBuffer)
{
    write_file(windows_file("control.ini"), "[s]\nk=" + std::string(10000, 'x') + "\n");
    char buffer[148];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini"), 147);
    EXPECT_EQ(std::string(buffer), std::string(147, 'x'));
}

}  // namespace
