// The photo to show for each display mode, the Calendar rule on the names, and the paths built
// from the catalogue.
#include "slideshow/photo_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "settings/photo_catalog.h"
#include "settings/settings_store.h"
#include "test_support/case_name.h"

namespace {

CalendarDate FixedDate;
CalendarDate TheFixedDate()
{
    return FixedDate;
}

void SetCatalog(const std::vector<std::string>& names)
{
    for (auto& slot : PhotoCatalog) {
        slot[0] = '\0';
    }
    for (size_t i = 0; i < names.size(); ++i) {
        lstrcpy(PhotoCatalog[i].data(), names[i].c_str());
    }
}

void SetDate(int16_t year, int16_t month)
{
    FixedDate = CalendarDate{month, static_cast<int16_t>(year - 1900)};
    CurrentDate = TheFixedDate;
}

struct CalendarCase {
    const char* name;
    std::vector<std::string> catalog;
    int16_t year;
    int16_t month;
    uint16_t expected;
};

void PrintTo(const CalendarCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarRule : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarRule, ChoosesTheFirstNameOfTheMonth)
{
    SetCatalog(GetParam().catalog);
    SetDate(GetParam().year, GetParam().month);
    EXPECT_EQ(CalendarPhoto(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CalendarRule,
    ::testing::Values(
        CalendarCase{"EmptyCatalog", {}, 2026, 1, 0},
        CalendarCase{
            "CurrentYearModulo100", {"BR2601.IMJ", "BR2602.IMJ", "BR2603.IMJ"}, 2026, 3, 2},
        CalendarCase{"LastCentury", {"AB9301.IMJ", "AB9312.IMJ"}, 1993, 12, 1},
        // The same two digits a century later name the same month of this century.
        CalendarCase{"TwoDigitsMatchAnyCentury", {"AB9301.IMJ", "AB2601.IMJ"}, 2093, 1, 0},
        CalendarCase{"NoMatchGivesZero", {"BR2601.IMJ", "BR2602.IMJ"}, 2026, 7, 0},
        CalendarCase{"OtherYearSameMonth", {"BR2507.IMJ", "BR2607.IMJ"}, 2026, 7, 1},
        CalendarCase{
            "FirstOfTwoMatchesWins", {"AA2604.IMJ", "BB2604.IMJ", "CC2604.IMJ"}, 2026, 4, 0},
        // The conversion stops at the first character that is not a digit.
        CalendarCase{"MonthOneX", {"XX2605.IMJ", "AB261X.IMJ"}, 2026, 1, 1},
        CalendarCase{"LettersAreZero", {"BR2601.IMJ", "ABCDEFGH.IMJ"}, 2026, 2, 0},
        CalendarCase{"BlankBeforeADigit", {"BR2601.IMJ", "AB26 7.IMJ"}, 2026, 7, 1},
        // Names too short to hold a year and a month never match, and nothing before them is read.
        CalendarCase{"ShortNamesNeverMatch", {"A.IMJ", "0101.IMJ", "AB2601.IMJ"}, 2026, 1, 2},
        CalendarCase{"SevenCharacters", {"AB2601.IMJ", "601.IMJ"}, 2001, 6, 0},
        // A long name: the four characters in front of its extension count.
        CalendarCase{"LongName", {"a.IMJ", "holiday at the sea 2608.imj"}, 2026, 8, 1}),
    test_support::case_name);

TEST(CalendarRule, StopsAtTheLastSlot)
{
    std::vector<std::string> names(PHOTO_SLOTS, "BR2601.IMJ");
    names.back() = "BR2602.IMJ";
    SetCatalog(names);
    SetDate(2026, 2);
    EXPECT_EQ(CalendarPhoto(), PHOTO_SLOTS - 1);
}

TEST(LocalDate, IsTheRunTimesDate)
{
    const CalendarDate date = LocalDate();
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    EXPECT_GE(date.yearsSince1900, 125);
}

struct ChoiceCase {
    const char* name;
    uint16_t displayMode;
    uint16_t photoIndex;
    uint16_t expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChoosePhotoByMode : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoosePhotoByMode, GivesTheIndexOfTheMode)
{
    SetCatalog({"BR2601.IMJ", "BR2602.IMJ", "BR2603.IMJ"});
    SetDate(2026, 3);
    SaverSettings.displayMode = GetParam().displayMode;
    SaverSettings.photoIndex = GetParam().photoIndex;
    EXPECT_EQ(ChoosePhoto(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ChoosePhotoByMode,
    ::testing::Values(ChoiceCase{"CycleStartsAtZero", DISPLAY_CYCLE, 1, 0},
                      ChoiceCase{"SelectGivesTheIndex", DISPLAY_SELECT, 1, 1},
                      // Not compared with the list's length: the path will not decode.
                      ChoiceCase{"SelectPastTheEnd", DISPLAY_SELECT, 700, 700},
                      ChoiceCase{"CalendarGivesTheMonth", DISPLAY_CALENDAR, 0, 2},
                      ChoiceCase{"OtherModeGivesZero", 7, 1, 0}),
    test_support::case_name);

std::string PathOf(uint16_t index, size_t size = PHOTO_PATH_SIZE)
{
    std::vector<char> path(size, 'x');
    PhotoPath(index, path.data(), path.size());
    return std::string(path.data());
}

TEST(PhotoPath, JoinsTheDirectoryAndTheName)
{
    SetCatalog({"BR2601.IMJ", "BR2602.IMJ"});
    lstrcpy(SaverSettings.imageDir.data(), "/home/user/photos");
    EXPECT_EQ(PathOf(1), "/home/user/photos\\BR2602.IMJ");
    // Past the end of the list the name is empty: a path that does not decode.
    EXPECT_EQ(PathOf(2), "/home/user/photos\\");
    EXPECT_EQ(PathOf(60000), "/home/user/photos\\");
}

TEST(PhotoPath, AlwaysInsertsTheBackslash)
{
    SetCatalog({"BR2601.IMJ"});
    lstrcpy(SaverSettings.imageDir.data(), "c:\\");
    EXPECT_EQ(PathOf(0), "c:\\\\BR2601.IMJ");
    SaverSettings.imageDir[0] = '\0';
    EXPECT_EQ(PathOf(0), "\\BR2601.IMJ");
}

TEST(PhotoPath, NeverCutsAPath)
{
    // A cut path could name another file: one that does not fit is left empty.
    SetCatalog({"BR2601.IMJ"});
    lstrcpy(SaverSettings.imageDir.data(), "/photos");
    EXPECT_EQ(PathOf(0, 19), "/photos\\BR2601.IMJ");
    std::vector<char> small(18, 'x');
    EXPECT_FALSE(PhotoPath(0, small.data(), small.size()));
    EXPECT_EQ(small[0], '\0');
}

TEST(PhotoPath, HoldsTheLongestDirectoryAndName)
{
    std::string directory(SaverSettings.imageDir.size() - 1, 'd');
    std::string name(PHOTO_NAME_SIZE - 1, 'n');
    SetCatalog({name});
    lstrcpy(SaverSettings.imageDir.data(), directory.c_str());
    EXPECT_EQ(PathOf(0), directory + "\\" + name);
}

}  // namespace
