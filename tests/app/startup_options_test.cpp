// The start-up's own options, and the module's command line built from every other argument:
// the run-mode texts and anything else reach WinMain exactly as they were typed.
#include "startup_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using startup::StartupAction;

struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    StartupAction action;
    std::string command_line;
};

class StartupOptionsOf : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(StartupOptionsOf, GiveTheActionAndTheModulesCommandLine)
{
    const startup::StartupOptions options = startup::parse_startup_options(GetParam().arguments);
    EXPECT_EQ(options.action, GetParam().action);
    if (GetParam().action == StartupAction::run) {
        EXPECT_EQ(options.command_line, GetParam().command_line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RunModes, StartupOptionsOf,
    ::testing::Values(
        OptionsCase{"SlashS", {"/s"}, StartupAction::run, "/s"},
        OptionsCase{"DashS", {"-s"}, StartupAction::run, "-s"},
        OptionsCase{"PlainS", {"s"}, StartupAction::run, "s"},
        OptionsCase{"UpperSlashS", {"/S"}, StartupAction::run, "/S"},
        OptionsCase{"SlashC", {"/c"}, StartupAction::run, "/c"},
        OptionsCase{"DashC", {"-c"}, StartupAction::run, "-c"},
        OptionsCase{"PlainC", {"c"}, StartupAction::run, "c"},
        OptionsCase{"Nothing", {}, StartupAction::run, ""},
        OptionsCase{"SlashCWithAWindow", {"/c:1234"}, StartupAction::run, "/c:1234"},
        OptionsCase{"SlashSWithABlank", {"/s "}, StartupAction::run, "/s "},
        OptionsCase{"OtherWordsJoinedBySingleBlanks",
                    {"alpha", "beta gamma", "", "d"},
                    StartupAction::run,
                    "alpha beta gamma  d"},
        OptionsCase{"ASingleDashHelpIsTheModules", {"-help"}, StartupAction::run, "-help"},
        OptionsCase{"AnUpperCaseHelpIsTheModules", {"--HELP"}, StartupAction::run, "--HELP"},
        OptionsCase{"AnUnknownLongOptionIsTheModules", {"--root"}, StartupAction::run, "--root"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OwnOptions, StartupOptionsOf,
    ::testing::Values(
        OptionsCase{"Help", {"--help"}, StartupAction::help, ""},
        OptionsCase{"Version", {"--version"}, StartupAction::version, ""},
        OptionsCase{"HelpAfterARunMode", {"/s", "--help"}, StartupAction::help, ""},
        OptionsCase{"TheFirstOfTwoDecides", {"--version", "--help"}, StartupAction::version, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
