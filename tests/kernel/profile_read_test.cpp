// Reading profile files: names without regard to case, trimmed blanks, quotes, comments, the
// first of duplicates, integers as their leading digits, and defaults for what is missing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kernel_fixture.h"
#include "test_support/case_name.h"
#include "win16/kernel.h"

namespace {

// Nearly every line carries one rule that a case below asks about. The section comes a second time
// in lower case, with a key found nowhere else, to show that the search stops at the first match.
// In the High line the escape \xE9 ends before the t, because t is not a hexadecimal digit.
const char* const SAMPLE =
    "; a comment line\r\n"
    "loose=before any section\r\n"
    "[ScreenSaver.Brevanto]\r\n"
    "CYCLE_DELAY=15\r\n"
    "  Spaced Key  =   spaced value   \r\n"
    "\tTabbed\t=\tx\t\r\n"
    "Quoted=\" inside \"\r\n"
    "Single=' one '\r\n"
    "Doubled=\"\"string\"\"\r\n"
    "Unmatched=\"left\r\n"
    "Semicolon=a;b ; c\r\n"
    ";Hidden=1\r\n"
    "no equals sign here\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Empty=\r\n"
    "High=\xE9t\xE9\r\n"
    "[screensaver.brevanto]\r\n"
    "Second=from the duplicate section\r\n"
    "[ Other ]\r\n"
    "n=1\r\n";

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    // The text "(default)" means that the key must not be found, while an empty text means that it
    // is found with no value.
    const char* expected;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in
// messages in place of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProfileRead : public kernel_test::KernelTest,
                    public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, FindsTheValue)
{
    write_file(windows_file("control.ini"), SAMPLE);
    char buffer[64];
    const ReadCase& c = GetParam();
    const int16_t n = GetPrivateProfileString(c.section, c.key, "(default)", buffer, sizeof buffer,
                                              "control.ini");
    EXPECT_STREQ(buffer, c.expected);
    // The result counts the characters copied without the ending null, so "15" gives 2 and an
    // empty value gives 0. The same holds when the default is copied.
    EXPECT_EQ(n, static_cast<int16_t>(std::string(c.expected).size()));
}

// Only one matching pair of quotes comes off, so ""string"" keeps its inner pair and a lone
// opening quote stays. Blanks are trimmed before the quotes are removed, which is why the blanks
// inside them survive. Blanks around the names are dropped both in the file and in the arguments.
// An empty section name does not reach the lines that stand before the first section.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"Plain", "ScreenSaver.Brevanto", "CYCLE_DELAY", "15"},
        ReadCase{"SectionAndKeyIgnoreCase", "SCREENSAVER.brevanto", "cycle_delay", "15"},
        ReadCase{"BlanksAroundNamesAndValue", "ScreenSaver.Brevanto", "spaced key", "spaced value"},
        ReadCase{"TabsAreBlanks", "ScreenSaver.Brevanto", "Tabbed", "x"},
        ReadCase{"DoubleQuotesKeepInnerBlanks", "ScreenSaver.Brevanto", "Quoted", " inside "},
        ReadCase{"SingleQuotes", "ScreenSaver.Brevanto", "Single", " one "},
        ReadCase{"DoubledQuotesKeepOnePair", "ScreenSaver.Brevanto", "Doubled", "\"string\""},
        ReadCase{"UnmatchedQuoteStays", "ScreenSaver.Brevanto", "Unmatched", "\"left"},
        ReadCase{"SemicolonInValueIsText", "ScreenSaver.Brevanto", "Semicolon", "a;b ; c"},
        ReadCase{"CommentIsNoKey", "ScreenSaver.Brevanto", ";Hidden", "(default)"},
        ReadCase{"LineWithoutEqualsIsNoKey", "ScreenSaver.Brevanto", "no equals sign here",
                 "(default)"},
        ReadCase{"FirstDuplicateKeyWins", "ScreenSaver.Brevanto", "DUP", "first"},
        ReadCase{"EmptyValue", "ScreenSaver.Brevanto", "Empty", ""},
        ReadCase{"HighBytes", "ScreenSaver.Brevanto", "High", "\xE9t\xE9"},
        ReadCase{"OnlyTheFirstDuplicateSectionIsSearched", "ScreenSaver.Brevanto", "Second",
                 "(default)"},
        ReadCase{"BlanksInsideBrackets", "Other", "N", "1"},
        ReadCase{"NameArgumentSpacesTrimmed", " Other ", " n ", "1"},
        ReadCase{"LinesBeforeAnySection", "", "loose", "(default)"},
        ReadCase{"MissingKey", "Other", "absent", "(default)"},
        ReadCase{"MissingSection", "Absent", "n", "(default)"}),
    test_support::case_name);

struct IntCase {
    const char* name;
    const char* text;  // the value's text, or null for no key at all
    // The default is signed and the result is not, so -1 comes back as 0xFFFF.
    int16_t defaultValue;
    UINT expected;
};

void PrintTo(const IntCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProfileInt : public kernel_test::KernelTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileInt, ReadsTheLeadingDigitsIn16Bits)
{
    const IntCase& c = GetParam();
    std::string text = "[s]\n";
    // A null text leaves the section without the key and so asks for the default; an empty text
    // writes "k=", a key that is present and reads as 0.
    if (c.text) {
        text += std::string("k=") + c.text + "\n";
    }
    write_file(windows_file("control.ini"), text);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", c.defaultValue, "control.ini"), c.expected);
}

// A key that is present never gives the default 10: reading stops at the first character that is
// not a digit, so "x7" and "-1" give 0, and "0x10" stops after its leading 0. The number keeps its
// low 16 bits: 65536 becomes 0, and 4294967297, which is 65536 * 65536 + 1, becomes 1. Quotes come
// off before the digits are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInt,
    ::testing::Values(
        IntCase{"Digits", "120", 10, 120}, IntCase{"TrailingLetters", "102abc", 10, 102},
        IntCase{"MinusIsNotADigit", "-1", 10, 0}, IntCase{"PlusIsNotADigit", "+1", 10, 0},
        IntCase{"LetterFirst", "x7", 10, 0}, IntCase{"HexIsNotRead", "0x10", 10, 0},
        IntCase{"EmptyValue", "", 10, 0}, IntCase{"Largest", "65535", 10, 65535},
        IntCase{"Wraps", "65536", 10, 0}, IntCase{"FortyThousand", "40000", 10, 40000},
        IntCase{"ManyDigits", "4294967297", 10, 1}, IntCase{"Quoted", "\"12\"", 10, 12},
        IntCase{"MissingGivesDefault", nullptr, 2004, 2004},
        IntCase{"NegativeDefaultIn16Bits", nullptr, -1, 0xFFFF}),
    test_support::case_name);

class ProfileFile : public kernel_test::KernelTest {};

TEST_F(ProfileFile, ValueIsCutToTheBuffer)
{
    write_file(windows_file("control.ini"), "[s]\nk=0123456789\n");
    char buffer[5];
    // Five bytes hold four characters and the ending null, and the result counts only the four.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_STREQ(buffer, "0123");
    // A size of 0 leaves no room even for the null, so the count is 0.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 0, "control.ini"), 0);
}

TEST_F(ProfileFile, MissingFileGivesTheDefaults)
{
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt", buffer, sizeof buffer, "none.ini"), 4);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "none.ini"), 7u);
}

TEST_F(ProfileFile, AFileWithADirectoryIsTakenAsItIs)
{
    kernel_test::TempDirectory elsewhere;
    write_file(elsewhere.path() + "/mine.ini", "[s]\nk=there\n");
    char buffer[16];
    // The name has a directory, so it is not looked up in the Windows directory. Its last
    // separator is a backslash, which must lead to the same file as the slash used to write it.
    GetPrivateProfileString("s", "k", "", buffer, sizeof buffer,
                            (elsewhere.path() + "\\mine.ini").c_str());
    EXPECT_STREQ(buffer, "there");
}

TEST_F(ProfileFile, ListsKeysAndSections)
{
    write_file(windows_file("control.ini"), "[a]\nx=1\n;c=2\ny=3\n[b]\nz=4\n");
    char buffer[32];
    // A null key asks for the section's key names, each ended by a null, with one more null after
    // the last. For x and y that is 4 bytes and the final null, which the result leaves out. The
    // comment line ;c=2 is not listed.
    EXPECT_EQ(GetPrivateProfileString("a", nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("x\0y\0\0", 5));
    // With a null section the same form lists the section names.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"),
              4);
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0\0", 5));
    // Both names with the final null need 5 bytes. With only 4, y is dropped whole, leaving x, its
    // null and the final null, and the result is 2.
    EXPECT_EQ(GetPrivateProfileString("a", nullptr, "", buffer, 4, "control.ini"), 2)
        << "cut at a whole name";
    EXPECT_EQ(std::string(buffer, 3), std::string("x\0\0", 3));
}

TEST_F(ProfileFile, WinIniIsTheProfile)
{
    write_file(windows_file("win.ini"), "[Desktop]\nWallpaper=C:\\pic.bmp\nTile=1\n");
    char buffer[32];
    // These calls take no file name and use win.ini, matching names in any case as the private
    // ones do.
    GetProfileString("desktop", "wallpaper", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "C:\\pic.bmp");
    EXPECT_EQ(GetProfileInt("Desktop", "Tile", 0), 1u);
    EXPECT_TRUE(WriteProfileString("Desktop", "Wallpaper", "(None)"));
    // The new value takes the old one's place in its line, and the Tile line and the bare newlines
    // stay as they were.
    EXPECT_EQ(read_file(windows_file("win.ini")), "[Desktop]\nWallpaper=(None)\nTile=1\n");
}

}  // namespace
