// The texts the start-up prints: the name a module's description lists it by, and the version
// line built from it.
#include "usage_text.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/case_name.h"

namespace {

// Checks how startup::listed_name cuts a module description down to its name, and that
// startup::version_text puts that name in parentheses into the version line.
struct NameCase {
    const char* name;
    const char* description;
    std::string listed;
};

class ListedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListedName, IsTheTextAfterTheColon)
{
    EXPECT_EQ(startup::listed_name(GetParam().description), GetParam().listed);
}

// Only the first colon cuts, so "SCRNSAVE :Time: 12" keeps "Time: 12"; outer blanks and the
// trailing tab go, and a text without a colon is kept whole.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ListedName,
    ::testing::Values(NameCase{"ScreenSaver", "SCRNSAVE :Brevanto Calendar", "Brevanto Calendar"},
                      NameCase{"BlanksAroundTheName", "SCRNSAVE:  Two Words \t", "Two Words"},
                      NameCase{"NoColon", "A plain module", "A plain module"},
                      NameCase{"OnlyTheFirstColonCuts", "SCRNSAVE :Time: 12", "Time: 12"},
                      NameCase{"NothingAfterTheColon", "SCRNSAVE : ", ""},
                      NameCase{"NoDescription", nullptr, ""}),
    test_support::case_name);

TEST(VersionText, NamesTheProgramTheSaverAndTheProjectsVersion)
{
    EXPECT_EQ(startup::version_text("SCRNSAVE :Brevanto Calendar"),
              "vornelix (Brevanto Calendar) " VORNELIX_VERSION "\n");
    // Without a description there is no name, and the parentheses go with it.
    EXPECT_EQ(startup::version_text(nullptr), "vornelix " VORNELIX_VERSION "\n");
}

}  // namespace
