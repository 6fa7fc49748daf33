// Writing profile files: every value without NUL, CR or LF reads back byte for byte; a write
// changes one line and keeps all the others; a write that cannot be done leaves the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "kernel/file_io.h"
#include "kernel_fixture.h"
#include "test_support/case_name.h"
#include "test_support/unprivileged.h"
#include "win16/kernel.h"

namespace {

// Drives WritePrivateProfileString on a control.ini and judges each outcome from outside, by its
// return value and by what can be read afterwards. Round trips ask GetPrivateProfileString for the
// value again, while the layout tests compare the whole text of the file, so that a changed blank
// line, line end or neighbouring key shows up. Many tests first put down a file with write_file,
// then write through the API and compare. The last group makes the write fail, or puts a directory
// or a link where the file would be, and checks what is left on disk.
class ProfileWrite : public kernel_test::KernelTest {
protected:
    std::string control() const { return read_file(windows_file("control.ini")); }

    // The default is a text that no case writes, so a lost key reads as "(default)" and cannot
    // pass for the empty value.
    std::string read_back(const char* key)
    {
        // Must hold the longest case and its NUL, 1500 + 1 bytes; a shorter buffer would cut the
        // value and fail the comparison.
        char buffer[2048];
        GetPrivateProfileString("ScreenSaver", key, "(default)", buffer, sizeof buffer,
                                "control.ini");
        return buffer;
    }
};

struct RoundTripCase {
    const char* name;
    // Owned here, since some values are built at run time and have no literal to point to.
    std::string value;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be shown as
// a dump of the struct's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProfileRoundTrip : public ProfileWrite,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ProfileRoundTrip, ReadsBackWhatWasWritten)
{
    const std::string& value = GetParam().value;
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", value.c_str(), "control.ini"));
    EXPECT_EQ(read_back("Password"), value);
    // And again over the old value, with another key behind it.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "After", "x", "control.ini"));
    // The old line now has a neighbour below it, so a replacement that misjudged where the line
    // ends would damage After as well as Password.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", value.c_str(), "control.ini"));
    EXPECT_EQ(read_back("Password"), value);
    EXPECT_EQ(read_back("After"), "x");
}

std::string all_high_bytes()
{
    std::string s;
    // Counts in an int because an unsigned char would wrap from 0xFF to 0 and the loop would never
    // end.
    for (int c = 0x80; c <= 0xFF; ++c) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// Readers of profile files customarily drop blanks around a value and one pair of matching quotes.
// The blank and quote cases therefore fail if a value is written bare without regard to that, as
// "quoted" would come back without its quotes.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRoundTrip,
    ::testing::Values(
        RoundTripCase{"Plain", "SECRET"}, RoundTripCase{"Empty", ""},
        RoundTripCase{"LeadingBlank", " lead"}, RoundTripCase{"TrailingBlank", "trail "},
        RoundTripCase{"OnlyBlanks", "   "}, RoundTripCase{"Tabs", "\tx\t"},
        RoundTripCase{"DoubleQuotesAtBothEnds", "\"quoted\""},
        RoundTripCase{"SingleQuotesAtBothEnds", "'quoted'"}, RoundTripCase{"TwoQuotes", "\"\""},
        RoundTripCase{"OneQuote", "\""}, RoundTripCase{"QuoteAndBlank", "\" "},
        RoundTripCase{"MixedQuotes", "\"x'"}, RoundTripCase{"Semicolons", ";starts;and ends;"},
        RoundTripCase{"EqualsAndBrackets", "=[a]=b"}, RoundTripCase{"HighBytes", all_high_bytes()},
        RoundTripCase{"Scrambled", "\x91\xE4%j@\xA0\xFF"},
        RoundTripCase{"Long", std::string(1500, 'w')}),
    test_support::case_name);

TEST_F(ProfileWrite, CreatesTheFileTheSectionAndTheKey)
{
    ASSERT_TRUE(
        WritePrivateProfileString("ScreenSaver.Brevanto", "DISPLAY", "2005", "control.ini"));
    // A file made from nothing gets CR LF line ends and no blank line before its first section.
    EXPECT_EQ(control(), "[ScreenSaver.Brevanto]\r\nDISPLAY=2005\r\n");
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Brevanto", "INDEX", "3", "control.ini"));
    // A new section is set off by one blank line, while INDEX above joined the section that
    // already existed.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "P", "control.ini"));
    EXPECT_EQ(control(),
              "[ScreenSaver.Brevanto]\r\nDISPLAY=2005\r\nINDEX=3\r\n\r\n"
              "[ScreenSaver]\r\nPassword=P\r\n");
}

TEST_F(ProfileWrite, KeepsEveryOtherLineAsItWas)
{
    // Gathers what a rewrite could disturb: bare LF line ends, names in another case, blanks
    // around the equals sign, a line without one, a comment that holds one, and a last line with
    // no line end.
    const std::string before =
        "; settings\n"
        "[Other]\n"
        "Keep = this   \n"
        "\n"
        "[screensaver.brevanto]\n"
        "  display  =  2004  \n"
        "odd line\n"
        "; comment=inside\n"
        "\n"
        "[Last]\n"
        "x=1";
    write_file(windows_file("control.ini"), before);
    ASSERT_TRUE(
        WritePrivateProfileString("ScreenSaver.Brevanto", "DISPLAY", "2006", "control.ini"));
    // The new key goes after the section's last line that is not blank, so the gap before [Last]
    // stays where it was.
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Brevanto", "INDEX", "9", "control.ini"));
    // x=1 has no line end, so one is put in before the new key, and y=2 then ends the file without
    // one, as x=1 did.
    ASSERT_TRUE(WritePrivateProfileString("Last", "y", "2", "control.ini"));
    // The replaced line is written afresh as key=value in the caller's spelling: "  display  =
    // 2004  " becomes "DISPLAY=2006". The section header keeps its lower case.
    EXPECT_EQ(control(),
              "; settings\n"
              "[Other]\n"
              "Keep = this   \n"
              "\n"
              "[screensaver.brevanto]\n"
              "DISPLAY=2006\n"
              "odd line\n"
              "; comment=inside\n"
              "INDEX=9\n"
              "\n"
              "[Last]\n"
              "x=1\n"
              "y=2");
}

TEST_F(ProfileWrite, ANewSectionFollowsOneBlankLine)
{
    // The blank line is already there and no second one is added.
    write_file(windows_file("control.ini"), "[a]\nx=1\n\n");
    ASSERT_TRUE(WritePrivateProfileString("b", "y", "2", "control.ini"));
    EXPECT_EQ(control(), "[a]\nx=1\n\n[b]\ny=2\n");
    // Here both the line end of x=1 and the blank line are missing. Both are supplied, so the
    // result equals the first one.
    write_file(windows_file("control.ini"), "[a]\nx=1");
    ASSERT_TRUE(WritePrivateProfileString("b", "y", "2", "control.ini"));
    EXPECT_EQ(control(), "[a]\nx=1\n\n[b]\ny=2\n");
}

TEST_F(ProfileWrite, ReplacesOnlyTheFirstOfDuplicates)
{
    write_file(windows_file("control.ini"), "[s]\r\nk=1\r\nK=2\r\n[S]\r\nk=3\r\n");
    // Names match without regard to case, so K=2 and the k in [S] are candidates too, yet only k=1
    // changes.
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "new", "control.ini"));
    EXPECT_EQ(control(), "[s]\r\nk=new\r\nK=2\r\n[S]\r\nk=3\r\n");
}

TEST_F(ProfileWrite, DeletesKeysAndSections)
{
    write_file(windows_file("control.ini"), "[a]\nk=1\n;note\nj=2\nk=3\n[b]\nm=1\n");
    // A null value deletes the key, and unlike a replacement it takes every duplicate in the
    // section: both k=1 and k=3 go.
    ASSERT_TRUE(WritePrivateProfileString("a", "K", nullptr, "control.ini"));
    EXPECT_EQ(control(), "[a]\n;note\nj=2\n[b]\nm=1\n");
    // A null key deletes the section's header and keys. The comment that stood in it now comes
    // before [b].
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "control.ini"));
    EXPECT_EQ(control(), ";note\n[b]\nm=1\n") << "comments stay";
    ASSERT_TRUE(WritePrivateProfileString("b", "m", "", "control.ini"));
    EXPECT_EQ(control(), ";note\n[b]\nm=\n") << "an empty value keeps the key";
}

// Each refused text would read back as something else: a line break starts a new line, a bracket
// ends the section name early, a leading semicolon makes a comment, and a=b would split at its
// first equals sign.
TEST_F(ProfileWrite, RefusesWhatWouldBreakTheFile)
{
    write_file(windows_file("control.ini"), "[s]\nk=1\n");
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "two\nlines", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "cr\r", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s]x", "k", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", ";k", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "a=b", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "", "v", "control.ini"));
    EXPECT_EQ(control(), "[s]\nk=1\n");
}

// Has the signature of rename and fails as a disk error would, with -1 and errno set.
int failing_rename(const char*, const char*)
{
    errno = EIO;
    return -1;
}

TEST_F(ProfileWrite, AFailedRenameLeavesTheOldFileWhole)
{
    write_file(windows_file("control.ini"), "[s]\nk=old\n");
    // The setter returns the function it replaces. EXPECT_FALSE carries on after a failure, so the
    // next lines always put that function back; an ASSERT could leave the test early and break
    // renames for later tests.
    const auto real = kernel::set_rename_function(&failing_rename);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
    kernel::set_rename_function(real);
    EXPECT_EQ(control(), "[s]\nk=old\n");
    // No temporary file is left beside it.
    EXPECT_EQ(
        system(("test $(ls -A " + m_windows.path() + " | grep -v '\\.lock$' | wc -l) = 1").c_str()),
        0);
}

TEST_F(ProfileWrite, AFileThatCannotBeReadIsNotOverwritten)
{
    write_file(windows_file("control.ini"), "[s]\nk=old\n");
    // As an ordinary user, since the superuser reads every file.
    test_support::as_unprivileged_user({m_windows.path()}, [&] {
        // Mode 0200 allows writing but not reading. A writer that took an unreadable file for an
        // empty one would lose its other keys.
        chmod(windows_file("control.ini").c_str(), 0200);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
        // Reading is allowed again first, as control() could not open the file otherwise.
        chmod(windows_file("control.ini").c_str(), 0600);
        EXPECT_EQ(control(), "[s]\nk=old\n");
    });
}

TEST_F(ProfileWrite, ADirectoryInThePlaceOfTheFileIsLeftAlone)
{
    ASSERT_EQ(mkdir(windows_file("control.ini").c_str(), 0700), 0);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    struct stat info {};
    ASSERT_EQ(stat(windows_file("control.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    char buffer[8];
    // The read falls back to the default "d" and returns its length without the NUL, 1.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
}

TEST_F(ProfileWrite, AMissingDirectoryFailsTheWrite)
{
    EXPECT_FALSE(
        WritePrivateProfileString("s", "k", "v", (m_windows.path() + "/no/such/x.ini").c_str()));
}

TEST_F(ProfileWrite, KeepsTheFilesModeAndALinkToIt)
{
    // A directory of its own, so that the link leads out of the Windows directory.
    kernel_test::TempDirectory elsewhere;
    const std::string target = elsewhere.path() + "/real.ini";
    write_file(target, "[s]\nk=1\n");
    chmod(target.c_str(), 0640);
    ASSERT_EQ(symlink(target.c_str(), windows_file("control.ini").c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "control.ini"));
    EXPECT_EQ(read_file(target), "[s]\nk=2\n");
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it. A rename onto the link's own
    // name would have put a plain file here.
    ASSERT_EQ(lstat(windows_file("control.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
