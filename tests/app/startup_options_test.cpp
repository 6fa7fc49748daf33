// The start-up's own options, and the module's command line built from every other argument:
// the run-mode texts and anything else reach WinMain exactly as they were typed. A window to
// draw in (-window-id, $XSCREENSAVER_WINDOW, -root, in that order) runs the saver inside it;
// a saver run mode typed without -root or -window-id ignores the environment's and says so.
#include "startup_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_support/case_name.h"

namespace {

using startup::StartupAction;

// Drives startup::parse_startup_options with tables of typed arguments and, in the later ones, a
// text for XSCREENSAVER_WINDOW. One call returns all that is compared here: the action, the
// module's command line, whether that line runs the saver, the window to draw in, the error and
// the notice about an ignored window. Each suite looks at its own side of that result, so a change
// to the order of precedence can show in several of them. The window text is handed over as an
// argument, so a row sets no environment variable.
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
    // The command line counts only when the module is to run; the help and version rows carry an
    // empty text that is not compared.
    if (GetParam().action == StartupAction::run) {
        EXPECT_EQ(options.command_line, GetParam().command_line);
    }
}

// Arguments are joined with one blank between neighbours and are neither trimmed nor quoted: the
// empty third word of "alpha", "beta gamma", "", "d" leaves two blanks before the d, and "/s "
// keeps its trailing blank. The start-up's own options match by exact spelling, so "-help" and
// "--HELP" pass through to the module.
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
        OptionsCase{
            "AnUnknownLongOptionIsTheModules", {"--rooted"}, StartupAction::run, "--rooted"}),
    test_support::case_name);

// An own option is found behind other arguments too, as in "/s" "--help", and the first one from
// the left wins: "--version" "--help" gives version.
INSTANTIATE_TEST_SUITE_P(
    OwnOptions, StartupOptionsOf,
    ::testing::Values(
        OptionsCase{"Help", {"--help"}, StartupAction::help, ""},
        OptionsCase{"Version", {"--version"}, StartupAction::version, ""},
        OptionsCase{"HelpAfterARunMode", {"/s", "--help"}, StartupAction::help, ""},
        OptionsCase{"TheFirstOfTwoDecides", {"--version", "--help"}, StartupAction::version, ""}),
    test_support::case_name);

struct RunModeCase {
    const char* name;
    std::vector<std::string> arguments;
    bool saver_run_mode;
};

class SaverRunModeOf : public ::testing::TestWithParam<RunModeCase> {};

// The window text is left to its default here, so the arguments alone decide the flag.
TEST_P(SaverRunModeOf, SaysWhetherTheCommandLineRunsTheSaver)
{
    EXPECT_EQ(startup::parse_startup_options(GetParam().arguments).saver_run_mode,
              GetParam().saver_run_mode);
}

// The flag needs the run mode to be the whole command line: "/s" followed by "1234" is false
// although it starts with a run mode. "-root" alone is true because the saver then runs inside a
// window with the command line "/s".
INSTANTIATE_TEST_SUITE_P(CommandLines, SaverRunModeOf,
                         ::testing::Values(RunModeCase{"SlashS", {"/s"}, true},
                                           RunModeCase{"DashSInCapitals", {"-S"}, true},
                                           RunModeCase{"BareS", {"s"}, true},
                                           RunModeCase{"ConfigurationMode", {"/c"}, false},
                                           RunModeCase{"NoCommandLine", {}, false},
                                           RunModeCase{
                                               "SaverWithMoreArguments", {"/s", "1234"}, false},
                                           RunModeCase{"Embedded", {"-root"}, true}),
                         test_support::case_name);

// A null xscreensaver_window is an unset variable. An embedding of nullopt means that the saver
// gets no window to draw in; for bad_usage rows the embedding and the command line are
// placeholders that the test does not read.
struct EmbeddingCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* xscreensaver_window;
    StartupAction action;
    std::optional<startup::Embedding> embedding;
    std::string command_line;
};

// The id beside the root flag is 0, which cannot be mistaken for a typed window: "-window-id" "0"
// is refused below.
constexpr startup::Embedding ROOT{true, 0};

startup::Embedding Window(uint32_t id)
{
    return startup::Embedding{false, id};
}

class EmbeddingOf : public ::testing::TestWithParam<EmbeddingCase> {};

TEST_P(EmbeddingOf, NamesTheWindowAndRunsTheSaverInIt)
{
    const EmbeddingCase& c = GetParam();
    const startup::StartupOptions options =
        startup::parse_startup_options(c.arguments, c.xscreensaver_window);
    // Stops at a wrong action, since the checks below depend on it, and prints the parser's error
    // to tell why a good row was refused.
    ASSERT_EQ(options.action, c.action) << options.error;
    // A refusal must come with a text for the user; its wording is checked on the running program
    // in program_test.cpp, not here.
    if (c.action == StartupAction::bad_usage) {
        EXPECT_FALSE(options.error.empty());
        return;
    }
    // Must stop the test on a mismatch: the block below dereferences options.embedding after
    // testing only the expected one.
    ASSERT_EQ(options.embedding.has_value(), c.embedding.has_value());
    if (c.embedding) {
        EXPECT_EQ(options.embedding->root, c.embedding->root);
        EXPECT_EQ(options.embedding->window, c.embedding->window);
    }
    // Compared for help as well as for run, so "HelpBeforeABadId" also requires that the command
    // line stays empty.
    EXPECT_EQ(options.command_line, c.command_line);
}

// The sources rank "-window-id", then the environment, then "-root": "-root" with "0x400007" draws
// in that window, and adding "-window-id" "77" would give 77. A source that loses is not parsed,
// so "junk" in the environment does no harm beside a typed id or a lone "/s". With a window the
// command line becomes "/s" even for a typed "/S"; without one the typed text stays, as "-S" does.
// An empty variable counts as unset.
INSTANTIATE_TEST_SUITE_P(
    Windows, EmbeddingOf,
    ::testing::Values(
        EmbeddingCase{"Root", {"-root"}, nullptr, StartupAction::run, ROOT, "/s"},
        EmbeddingCase{
            "DecimalId", {"-window-id", "123"}, nullptr, StartupAction::run, Window(123), "/s"},
        EmbeddingCase{"HexadecimalId",
                      {"-window-id", "0x1a"},
                      nullptr,
                      StartupAction::run,
                      Window(0x1a),
                      "/s"},
        EmbeddingCase{"UpperCaseHexadecimal",
                      {"-window-id", "0X1A"},
                      nullptr,
                      StartupAction::run,
                      Window(0x1a),
                      "/s"},
        EmbeddingCase{"LargestId",
                      {"-window-id", "0xffffffff"},
                      nullptr,
                      StartupAction::run,
                      Window(0xffffffff),
                      "/s"},
        EmbeddingCase{"TheEnvironment", {}, "4194311", StartupAction::run, Window(4194311), "/s"},
        EmbeddingCase{"TheEnvironmentInHexadecimal",
                      {},
                      "0x400007",
                      StartupAction::run,
                      Window(0x400007),
                      "/s"},
        EmbeddingCase{"TheEnvironmentBeforeRoot",
                      {"-root"},
                      "0x400007",
                      StartupAction::run,
                      Window(0x400007),
                      "/s"},
        EmbeddingCase{"TheOptionBeforeTheEnvironment",
                      {"-window-id", "77"},
                      "0x400007",
                      StartupAction::run,
                      Window(77),
                      "/s"},
        EmbeddingCase{"TheOptionBeforeAGarbledEnvironment",
                      {"-window-id", "77"},
                      "junk",
                      StartupAction::run,
                      Window(77),
                      "/s"},
        EmbeddingCase{
            "AnEmptyEnvironmentIsUnset", {"/c"}, "", StartupAction::run, std::nullopt, "/c"},
        EmbeddingCase{
            "ASaverRunModeBeside", {"-root", "/S"}, nullptr, StartupAction::run, ROOT, "/s"},
        EmbeddingCase{"OtherWordsUnchangedWithoutAWindow",
                      {"-rooted", "x", "-window"},
                      nullptr,
                      StartupAction::run,
                      std::nullopt,
                      "-rooted x -window"},
        EmbeddingCase{"ASaverRunModeIsNotTheEnvironments",
                      {"/s"},
                      "0x400007",
                      StartupAction::run,
                      std::nullopt,
                      "/s"},
        EmbeddingCase{
            "AnyCaseOfItNeither", {"-S"}, "0x400007", StartupAction::run, std::nullopt, "-S"},
        EmbeddingCase{"ASaverRunModeBesideAGarbledEnvironment",
                      {"/s"},
                      "junk",
                      StartupAction::run,
                      std::nullopt,
                      "/s"},
        EmbeddingCase{"RootAndASaverRunModeTakeTheEnvironments",
                      {"-root", "/s"},
                      "0x400007",
                      StartupAction::run,
                      Window(0x400007),
                      "/s"},
        EmbeddingCase{"AWindowIdAndASaverRunMode",
                      {"/s", "-window-id", "9"},
                      "0x400007",
                      StartupAction::run,
                      Window(9),
                      "/s"},
        EmbeddingCase{"HelpBeforeABadId",
                      {"-window-id", "x", "--help"},
                      nullptr,
                      StartupAction::help,
                      std::nullopt,
                      ""}),
    test_support::case_name);

// The whole text must be a number from 1 to 0xffffffff: "12abc" and " 12" fail, and 4294967296 is
// one past the largest. A garbled environment is refused rather than passed over in favour of
// "-root". Words beside a window may only be a saver run mode, so "-root" "/c" fails. "/s" "extra"
// is no lone run mode, so the environment's window applies to it and the extra word is then
// refused.
INSTANTIATE_TEST_SUITE_P(
    Refused, EmbeddingOf,
    ::testing::Values(
        EmbeddingCase{"NoId", {"-window-id"}, nullptr, StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{
            "Letters", {"-window-id", "abc"}, nullptr, StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{"DigitsThenLetters",
                      {"-window-id", "12abc"},
                      nullptr,
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{
            "Negative", {"-window-id", "-5"}, nullptr, StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{
            "Zero", {"-window-id", "0"}, nullptr, StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{"BarePrefix",
                      {"-window-id", "0x"},
                      nullptr,
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{"HexadecimalLetters",
                      {"-window-id", "0xg1"},
                      nullptr,
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{"TooLarge",
                      {"-window-id", "4294967296"},
                      nullptr,
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{
            "Blank", {"-window-id", " 12"}, nullptr, StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{
            "GarbledEnvironment", {}, "window", StartupAction::bad_usage, std::nullopt, ""},
        EmbeddingCase{"GarbledEnvironmentWithRoot",
                      {"-root"},
                      "0x",
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{"TheConfigurationDialog",
                      {"-root", "/c"},
                      nullptr,
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""},
        EmbeddingCase{"AnyOtherWords",
                      {"/s", "extra"},
                      "0x400007",
                      StartupAction::bad_usage,
                      std::nullopt,
                      ""}),
    test_support::case_name);

// The notice field says only whether a text is due; its key words are checked in the test body.
struct NoticeCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* xscreensaver_window;
    bool notice;
};

class NoticeOf : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeOf, SaysWhenTheEnvironmentsWindowIsIgnored)
{
    const NoticeCase& c = GetParam();
    const std::string notice =
        startup::parse_startup_options(c.arguments, c.xscreensaver_window).ignored_window;
    // Checks both directions, so a notice where none is due fails too, and its text is printed.
    EXPECT_EQ(!notice.empty(), c.notice) << notice;
    if (c.notice) {
        EXPECT_NE(notice.find("XSCREENSAVER_WINDOW is ignored"), std::string::npos) << notice;
        // The notice carries no line break of its own; the program test counts a single line
        // starting with "vornelix: " for it.
        EXPECT_EQ(notice.find('\n'), std::string::npos) << "one line";
    }
}

// A notice is due only when a set window is passed over. Garbage is passed over like a good id, so
// "s" with "junk" gives one. "-root" "/s" and an empty command line use the window, and a null or
// empty variable leaves nothing to ignore.
INSTANTIATE_TEST_SUITE_P(
    Starts, NoticeOf,
    ::testing::Values(NoticeCase{"ASaverRunMode", {"/s"}, "0x400007", true},
                      NoticeCase{"ASaverRunModeBesideGarbage", {"s"}, "junk", true},
                      NoticeCase{"RootAndASaverRunMode", {"-root", "/s"}, "0x400007", false},
                      NoticeCase{"TheEnvironmentAlone", {}, "0x400007", false},
                      NoticeCase{"NoEnvironment", {"/s"}, nullptr, false},
                      NoticeCase{"AnEmptyEnvironment", {"/s"}, "", false}),
    test_support::case_name);

}  // namespace
