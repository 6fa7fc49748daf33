// The run mode chosen by the whole command line, letter case ignored and nothing else.
#include "host/run_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "test_support/case_name.h"

namespace {

// Checks which run mode RunModeOf gives for a command line, one table row per test. A row pairs
// the text with the expected mode, and its name serves only to label the test and its messages.
struct RunModeCase {
    const char* name;
    const char* commandLine;
    RunMode expected;
};

// GoogleTest finds this function by the type of its argument; without it a failing row would be
// printed as raw bytes.
void PrintTo(const RunModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunModeTable : public ::testing::TestWithParam<RunModeCase> {};

TEST_P(RunModeTable, ChoosesTheMode)
{
    EXPECT_EQ(RunModeOf(GetParam().commandLine), GetParam().expected);
}

// "/s" gives SAVER, but one trailing blank or a ":1234" after it gives CONFIGURE_UNOWNED, the same
// as an empty line.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunModeTable,
    ::testing::Values(RunModeCase{"SlashS", "/s", RunMode::SAVER},
                      RunModeCase{"UpperSlashS", "/S", RunMode::SAVER},
                      RunModeCase{"DashS", "-s", RunMode::SAVER},
                      RunModeCase{"UpperDashS", "-S", RunMode::SAVER},
                      RunModeCase{"PlainS", "s", RunMode::SAVER},
                      RunModeCase{"SlashC", "/c", RunMode::CONFIGURE_OWNED},
                      RunModeCase{"DashC", "-C", RunMode::CONFIGURE_OWNED},
                      RunModeCase{"PlainC", "c", RunMode::CONFIGURE_OWNED},
                      RunModeCase{"SlashSBlank", "/s ", RunMode::CONFIGURE_UNOWNED},
                      RunModeCase{"SlashSWithHandle", "/s:1234", RunMode::CONFIGURE_UNOWNED},
                      RunModeCase{"SlashCWithHandle", "/c:1234", RunMode::CONFIGURE_UNOWNED},
                      RunModeCase{"Empty", "", RunMode::CONFIGURE_UNOWNED},
                      RunModeCase{"Other", "/p 1234", RunMode::CONFIGURE_UNOWNED}),
    test_support::case_name);

}  // namespace
