// The settings in "control.ini": defaults, the clamp of the delay, values kept as read, the
// "%u" encoding, and the image directory read whole or not at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings_fixture.h"
#include "test_support/case_name.h"

namespace {

using settings_test::SettingsTest;

// One row of the delay table: the text placed after CYCLE_DELAY= and the value that must then
// stand in SaverSettings.cycleDelay.
struct DelayCase {
    const char* name;
    const char* stored;  // null: no key at all
    int16_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelayCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out)
{
    *out << c.name;
}

class CycleDelay : public SettingsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CycleDelay, IsClampedAsASignedNumber)
{
    // The section is written even for the Missing row, so that row tests an absent key in a
    // present section; an absent file has a test of its own.
    std::string text = "[ScreenSaver.Brevanto]\n";
    // Joining a null pointer to a std::string is undefined, so the null row has to skip the line.
    if (GetParam().stored) {
        text += std::string("CYCLE_DELAY=") + GetParam().stored + "\n";
    }
    write_control(text);
    ReadSettings();
    EXPECT_EQ(SaverSettings.cycleDelay, GetParam().expected);
}

// The range is 1 to 120, and the default of 10 applies to a missing key, not to a bad one. "40000"
// becomes 40000 - 65536 = -25536 in 16 signed bits and so ends at 1, while 32767 is still positive
// and ends at 120. "abc" counts as 0 and is raised to 1; "30s" is read up to the letter.
INSTANTIATE_TEST_SUITE_P(
    Values, CycleDelay,
    ::testing::Values(DelayCase{"Missing", nullptr, 10}, DelayCase{"Zero", "0", 1},
                      DelayCase{"One", "1", 1}, DelayCase{"OneHundredTwenty", "120", 120},
                      DelayCase{"OneHundredTwentyOne", "121", 120},
                      DelayCase{"FortyThousandIsNegative", "40000", 1},
                      DelayCase{"LargestPositive", "32767", 120}, DelayCase{"Sign", "-5", 1},
                      DelayCase{"Letters", "abc", 1}, DelayCase{"TrailingLetters", "30s", 30}),
    test_support::case_name);

TEST_F(SettingsTest, NoFileGivesTheDefaults)
{
    // A leftover character, so that the empty string checked below proves that ReadSettings clears
    // the directory.
    SaverSettings.imageDir[0] = 'x';
    ReadSettings();
    EXPECT_EQ(SaverSettings.cycleDelay, 10);
    EXPECT_EQ(SaverSettings.passwordProtected, 0);
    EXPECT_EQ(SaverSettings.displayMode, DISPLAY_CYCLE);
    EXPECT_EQ(SaverSettings.colorFlag, COLOR_COLOR);
    EXPECT_EQ(SaverSettings.photoIndex, 0);
    EXPECT_STREQ(SaverSettings.imageDir.data(), "");
    EXPECT_FALSE(SaverSettings.imageDirTooLong);
}

TEST_F(SettingsTest, AnEmptyFileGivesTheDefaultsToo)
{
    // Here the file exists but has no section, a different path from a file that cannot be found.
    write_control("");
    ReadSettings();
    EXPECT_EQ(SaverSettings.cycleDelay, 10);
    EXPECT_EQ(SaverSettings.displayMode, DISPLAY_CYCLE);
    EXPECT_EQ(SaverSettings.colorFlag, COLOR_COLOR);
}

TEST_F(SettingsTest, ReadsEverySettingAndKeepsOutOfRangeValues)
{
    // The delay of 45 lies inside its range. The values 3, 7 and 9999 come back as they were
    // stored, because the clamp applies to the delay and not to these settings. The directory also
    // shows that spaces inside a value survive.
    write_control(
        "[ScreenSaver.Brevanto]\r\n"
        "CYCLE_DELAY=45\r\n"
        "PWProtected=3\r\n"
        "DISPLAY=7\r\n"
        "COLOR FLAG=9999\r\n"
        "INDEX=1234\r\n"
        "IMAGE DIR=/home/user/Photos of 2026\r\n");
    ReadSettings();
    EXPECT_EQ(SaverSettings.cycleDelay, 45);
    EXPECT_EQ(SaverSettings.passwordProtected, 3);
    EXPECT_EQ(SaverSettings.displayMode, 7);
    EXPECT_EQ(SaverSettings.colorFlag, 9999);
    EXPECT_EQ(SaverSettings.photoIndex, 1234);
    EXPECT_STREQ(SaverSettings.imageDir.data(), "/home/user/Photos of 2026");
}

TEST_F(SettingsTest, WriteSettingWritesUnsignedDecimalAndReadsBack)
{
    // The first write has to create the section, and the later keys follow in the order of the
    // calls. The cast turns -1 into 65535, which must appear in the file without a sign.
    WriteSetting(SaverSection.data(), INDEX_KEY, 65535);
    WriteSetting(SaverSection.data(), DISPLAY_KEY, 7);
    WriteSetting(SaverSection.data(), CYCLE_DELAY_KEY, static_cast<uint16_t>(-1));
    EXPECT_EQ(read_control(),
              "[ScreenSaver.Brevanto]\r\nINDEX=65535\r\nDISPLAY=7\r\nCYCLE_DELAY=65535\r\n");
    ReadSettings();
    EXPECT_EQ(SaverSettings.photoIndex, 65535);
    EXPECT_EQ(SaverSettings.displayMode, 7);
    EXPECT_EQ(SaverSettings.cycleDelay, 1) << "65535 is -1 as a signed number";
}

TEST_F(SettingsTest, WriteBackKeepsTheRestOfTheFile)
{
    // DISPLAY is already present and is rewritten where it stands. The four missing keys are added
    // at the end of the section, behind the comment line, with the defaults that ReadSettings
    // loaded. The quoted spaces of the other section and the bare "\n" line ends must come through
    // unchanged.
    write_control(
        "[ScreenSaver]\nPassword=\"  x  \"\n\n[ScreenSaver.Brevanto]\nIMAGE DIR=/p\nDISPLAY=7\n"
        "; mine\n");
    ReadSettings();
    WriteSetting(SaverSection.data(), CYCLE_DELAY_KEY, SaverSettings.cycleDelay);
    WriteSetting(SaverSection.data(), PasswordFlagKey.data(), SaverSettings.passwordProtected);
    WriteSetting(SaverSection.data(), DISPLAY_KEY, SaverSettings.displayMode);
    WriteSetting(SaverSection.data(), COLOR_FLAG_KEY, SaverSettings.colorFlag);
    WriteSetting(SaverSection.data(), INDEX_KEY, SaverSettings.photoIndex);
    EXPECT_EQ(read_control(),
              "[ScreenSaver]\nPassword=\"  x  \"\n\n[ScreenSaver.Brevanto]\nIMAGE DIR=/p\n"
              "DISPLAY=7\n; mine\nCYCLE_DELAY=10\nPWProtected=0\nCOLOR FLAG=2019\nINDEX=0\n");
}

TEST_F(SettingsTest, ADirectoryOf200CharactersIsReadWhole)
{
    const std::string dir = "/" + std::string(199, 'd');
    write_control("[ScreenSaver.Brevanto]\nIMAGE DIR=" + dir + "\n");
    ReadSettings();
    EXPECT_EQ(std::string(SaverSettings.imageDir.data()), dir);
    EXPECT_FALSE(SaverSettings.imageDirTooLong);
}

TEST_F(SettingsTest, TheLongestDirectoryThatFitsIsReadWhole)
{
    // The slash and IMAGE_DIR_SIZE - 2 letters make IMAGE_DIR_SIZE - 1 characters, which with the
    // terminating zero fill the array exactly.
    const std::string dir = "/" + std::string(IMAGE_DIR_SIZE - 2, 'p');
    write_control("[ScreenSaver.Brevanto]\nIMAGE DIR=" + dir + "\n");
    ReadSettings();
    EXPECT_EQ(std::string(SaverSettings.imageDir.data()), dir);
    EXPECT_FALSE(SaverSettings.imageDirTooLong);
}

TEST_F(SettingsTest, ALongerDirectoryIsNeverCut)
{
    // One character more than the test above: the text alone fills the array and leaves no room
    // for its zero. The result must be an empty directory and a set flag, since a shortened path
    // could name some other directory.
    const std::string dir = "/" + std::string(IMAGE_DIR_SIZE - 1, 'p');
    write_control("[ScreenSaver.Brevanto]\nIMAGE DIR=" + dir + "\n");
    ReadSettings();
    EXPECT_STREQ(SaverSettings.imageDir.data(), "");
    EXPECT_TRUE(SaverSettings.imageDirTooLong);

    // The same file read into a caller's own array: failure is the return value, and the old
    // content must be gone as well.
    std::array<char, IMAGE_DIR_SIZE> own{};
    own[0] = 'x';
    EXPECT_FALSE(ReadImageDir(own));
    EXPECT_STREQ(own.data(), "");
}

TEST_F(SettingsTest, BadFileGivesDefaultsAndClampsAndAWriteKeepsItsLines)
{
    // Three lines that must be passed over: bytes that are not text, a section name without its
    // closing bracket, and a line with no equals sign.
    std::string junk = "\x01\x02\xFF binary\n[ScreenSaver.Brevanto\nno equals\n";
    // A leading plus sign is not taken as part of a number, so "+7" counts as 0 and the clamp
    // makes it 1. "x7" gives 0, and so does "-1" for the index.
    junk += "[ScreenSaver.Brevanto]\r\nCYCLE_DELAY=+7\r\nDISPLAY=x7\r\nINDEX=-1\r\n";
    junk += "IMAGE DIR=" + std::string(10000, 'z') + "\r\n";
    // A second section of the same name, whose 2020 and 50 must have no effect. Its last line has
    // no line end, which the write below must not add.
    junk += "[ScreenSaver.Brevanto]\r\nCOLOR FLAG=2020\r\nCYCLE_DELAY=50";
    write_control(junk);
    ReadSettings();
    EXPECT_EQ(SaverSettings.cycleDelay, 1);
    EXPECT_EQ(SaverSettings.displayMode, 0);
    EXPECT_EQ(SaverSettings.photoIndex, 0);
    EXPECT_EQ(SaverSettings.colorFlag, COLOR_COLOR) << "only the first section counts";
    EXPECT_TRUE(SaverSettings.imageDirTooLong);

    WriteSetting(SaverSection.data(), INDEX_KEY, 5);
    const std::string after = read_control();
    std::string expected = junk;
    // The 8 is the length of "INDEX=-1". Replacing just that text in the junk means that the rest,
    // the 10000-character line included, has to survive byte for byte.
    expected.replace(expected.find("INDEX=-1"), 8, "INDEX=5");
    EXPECT_EQ(after, expected);
}

}  // namespace
