// Where a help file is found: the Windows directory first, then the data directory, in any
// letter case; and how much of it is read.
#include "help_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "help_file.h"

namespace {

namespace fs = std::filesystem;
using user::help::find_help_file;

// Real files in a temporary tree stand in for the two places a help file can be in. SetUp makes
// the folders, put writes a file and returns its full path, and dir gives a folder to pass to
// find_help_file, which tries them in the order listed. TearDown removes the tree so that the next
// test starts with empty folders.
class HelpPath : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folders.
        m_root = fs::temp_directory_path() / ("help-path-test-" + std::to_string(getpid()));
        fs::create_directories(m_root / "windows");
        fs::create_directories(m_root / "data");
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string put(const char* folder, const char* name, const std::string& text = "x")
    {
        const fs::path path = m_root / folder / name;
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string dir(const char* folder) const { return (m_root / folder).string(); }

    fs::path m_root;
};

TEST_F(HelpPath, TheWindowsDirectoryComesFirstThenTheDataDirectory)
{
    const std::string in_data = put("data", "control.hlp");
    EXPECT_EQ(find_help_file("control.hlp", {dir("windows"), dir("data")}), in_data);
    // The copy in the data folder is still there, so the changed answer comes from the order.
    const std::string in_windows = put("windows", "control.hlp");
    EXPECT_EQ(find_help_file("control.hlp", {dir("windows"), dir("data")}), in_windows);
}

TEST_F(HelpPath, LetterCaseDoesNotMatter)
{
    const std::string path = put("data", "Vornelix.HLP");
    // The path comes back with the spelling on disk, not the one asked for.
    EXPECT_EQ(find_help_file("VORNELIX.hlp", {dir("windows"), dir("data")}), path);
}

TEST_F(HelpPath, MissingNamesAndFoldersAreNotFound)
{
    fs::create_directories(m_root / "data" / "folder.hlp");
    // A directory with a fitting name does not count as a file, and names that hold a path or are
    // empty find nothing. The empty folder in the list is passed over as well.
    for (const char* name : {"missing.hlp", "folder.hlp", "", "data/x.hlp", "..", "."})
        EXPECT_FALSE(find_help_file(name, {dir("windows"), dir("data"), ""})) << name;
}

TEST_F(HelpPath, ReadsTheWholeFileButNoMoreThanAHelpFileCanBe)
{
    EXPECT_EQ(user::help::read_help_text(put("data", "a.hlp", "@help A\n")), "@help A\n");
    // One byte over the limit gives no text at all, not a shortened one.
    const std::string large(user::help::MAX_HELP_FILE_BYTES + 1, 'x');
    EXPECT_FALSE(user::help::read_help_text(put("data", "b.hlp", large)));
    EXPECT_FALSE(user::help::read_help_text(dir("data") + "/none.hlp"));
}

}  // namespace
