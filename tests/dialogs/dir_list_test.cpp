// DlgDirList and DlgDirSelect on a temporary tree: the entries and their order, the current
// directory and the path shown, names that cannot be listed, and paths that cannot be read.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dialog_fixture.h"
#include "test_support/unprivileged.h"

namespace dialogs_test {
namespace {

namespace fs = std::filesystem;
// Builds a small directory tree for each test and calls the directory functions directly on a
// modeless dialog, so no key script or modal loop is involved. A listing call fills list box 101,
// writes the path into static 100, moves the process's current directory and shortens the caller's
// pattern, and the helpers read back these results. Because the current directory is shared by the
// whole process, set-up saves it and tear-down restores it. Selection tests feed the text from
// DlgDirSelect into the next listing, which resolves it against the directory that the previous
// one left.
constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// With DDL_EXCLUSIVE ordinary files are left out, so the tree's own files never show up in these
// listings.
constexpr UINT DIRECTORIES_ONLY = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;

class DirList : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_start = fs::current_path();
        // The path is made canonical because tests compare it with current_path(), which comes
        // back with symbolic links resolved. The process id keeps parallel runs apart.
        m_root = fs::canonical(fs::temp_directory_path()) /
                 ("vornelix-dirlist-" + std::to_string(getpid()));
        fs::create_directories(m_root / "sub");
        fs::create_directories(m_root / "Zdir");
        fs::create_directories(m_root / ".git");
        // The directories exist by now, as sub/inner.IMJ needs one. The names mix upper and lower
        // case and include hidden, bracketed and non-ASCII ones, each of which some test expects
        // to be listed or left out.
        for (const char* name : {"b.IMJ", "A.imj", "_x.Imj", "1.IMJ", "notes.txt", ".hidden.IMJ",
                                 "caf\xC3\xA9.IMJ", "\xE6\x97\xA5\xE6\x9C\xAC.IMJ", "[odd].IMJ",
                                 "[odd]", "with space.imj", "sub/inner.IMJ"}) {
            std::ofstream(m_root / name) << "x";
        }
        m_template = std::make_unique<Template>(
            std::vector<DLGITEMDATA>{
                {"LISTBOX", "", 101, CHILD | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL, 6, 39,
                 105, 45},
                {"STATIC", "", 100, CHILD | SS_LEFT | WS_GROUP, 6, 24, 105, 8},
            },
            116, 102);
        // With no ending ids, a command from the list box cannot end this dialog, which was not
        // opened by a modal call.
        recorder.ending = {};
        m_dialog = CreateDialogIndirectParam(0, m_template->get(), 0, RecordingProc, 0);
        ASSERT_NE(m_dialog, 0);
    }
    void TearDown() override
    {
        DestroyWindow(m_dialog);
        // The process leaves the tree before the tree is deleted.
        fs::current_path(m_start);
        std::error_code ignored;
        // A directory without permissions could not be emptied, so they are given back first. The
        // error is ignored because only one test creates "locked".
        fs::permissions(m_root / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
        DialogFixture::TearDown();
    }
    int16_t list(std::string pattern, UINT type, int16_t static_id = 100)
    {
        // DlgDirList writes into its pattern, so it gets a writable buffer of 600 bytes padded
        // with zeros. A pattern has to be shorter than that, or the resize would cut off its end
        // and the terminator. A static_id of 0 means that no control shows the path.
        m_pattern.assign(pattern.begin(), pattern.end());
        m_pattern.resize(600, '\0');
        return DlgDirList(m_dialog, m_pattern.data(), 101, static_id, type);
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> items;
        LRESULT count = SendDlgItemMessage(m_dialog, 101, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char buffer[300] = {};
            SendDlgItemMessage(m_dialog, 101, LB_GETTEXT, static_cast<WPARAM>(i),
                               PtrToLParam(buffer));
            items.emplace_back(buffer);
        }
        return items;
    }
    std::string shown() const
    {
        char buffer[600] = {};
        GetDlgItemText(m_dialog, 100, buffer, sizeof buffer);
        return buffer;
    }
    std::string pattern() const { return m_pattern.data(); }
    // The API form of a path below the tree: backslashes, as the saver writes them.
    std::string api(const std::string& below = "") const
    {
        // api("sub") gives the root with "/sub" appended and each slash turned into a backslash.
        std::string path = m_root.string() + (below.empty() ? "" : "/" + below);
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    void select(const std::string& entry)
    {
        // LB_FINDSTRING matches a prefix, so "notes" finds "notes.txt"; -1 starts the search at
        // the top of the list. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        LRESULT found = SendDlgItemMessage(m_dialog, 101, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                           PtrToLParam(entry.c_str()));
        ASSERT_NE(found, LB_ERR) << entry;
        SendDlgItemMessage(m_dialog, 101, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }

    fs::path m_start;
    fs::path m_root;
    std::unique_ptr<Template> m_template;
    HWND m_dialog = 0;
    std::vector<char> m_pattern;
};

TEST_F(DirList, PhotosMatchInAnyCaseAndSortAsLstrcmpi)
{
    ASSERT_TRUE(list(api() + "\\*.IMJ", DDL_READWRITE, 0));
    // The two bytes \xC3\xA9 in the file name come back as the single byte \xE9. This list is not
    // in sorted order; order is checked separately below.
    std::vector<std::string> expected{"_x.Imj", "caf\xE9.IMJ",    "1.IMJ",    "A.imj",
                                      "b.IMJ",  "with space.imj", "[odd].IMJ"};
    std::vector<std::string> got = entries();
    EXPECT_EQ(got.size(), expected.size());
    for (const std::string& name : expected) {
        EXPECT_NE(std::find(got.begin(), got.end(), name), got.end()) << name;
    }
    EXPECT_TRUE(
        std::is_sorted(got.begin(), got.end(), [](const std::string& a, const std::string& b) {
            return lstrcmpi(a.c_str(), b.c_str()) < 0;
        }));
    // A plain byte comparison would put "_" after "1" and "A", so these two checks pin the order
    // down independently of lstrcmpi.
    EXPECT_LT(std::find(got.begin(), got.end(), "_x.Imj"),
              std::find(got.begin(), got.end(), "1.IMJ"));
    EXPECT_LT(std::find(got.begin(), got.end(), "1.IMJ"),
              std::find(got.begin(), got.end(), "A.imj"));
    // Only the file part of the pattern is left, because its directory has become the current one.
    EXPECT_EQ(pattern(), "*.IMJ");
    EXPECT_EQ(fs::current_path(), m_root);
}

TEST_F(DirList, DirectoriesOnlyListTheParentAndTheSubdirectories)
{
    ASSERT_TRUE(list(api(), DIRECTORIES_ONLY));
    // "[sub]" comes before "[Zdir]" because case is ignored; by bytes, Z would come first. The
    // hidden .git is absent.
    EXPECT_EQ(entries(), (std::vector<std::string>{"[..]", "[sub]", "[Zdir]"}));
    EXPECT_EQ(shown(), m_root.string());
}

TEST_F(DirList, FilesAndDirectoriesTogether)
{
    ASSERT_TRUE(list(api() + "\\*.txt", DDL_DIRECTORY));
    // The pattern filters files only: the directories are listed although none of them matches
    // *.txt.
    EXPECT_EQ(entries(), (std::vector<std::string>{"[..]", "[sub]", "[Zdir]", "notes.txt"}));
}

TEST_F(DirList, TheRootHasNoParentEntry)
{
    ASSERT_TRUE(list("c:\\", DIRECTORIES_ONLY));
    EXPECT_EQ(shown(), "/");
    std::vector<std::string> got = entries();
    EXPECT_EQ(std::find(got.begin(), got.end(), "[..]"), got.end());
    // Without this, an empty list would satisfy the check for the missing parent entry.
    EXPECT_FALSE(got.empty());
}

TEST_F(DirList, AnEmptySpecListsTheCurrentDirectory)
{
    fs::current_path(m_root / "sub");
    ASSERT_TRUE(list("", DDL_READWRITE));
    EXPECT_EQ(entries(), (std::vector<std::string>{"inner.IMJ"}));
    EXPECT_EQ(shown(), (m_root / "sub").string());
}

TEST_F(DirList, APathThatCannotBeListedGivesZeroAndChangesNothing)
{
    ASSERT_TRUE(list(api(), DIRECTORIES_ONLY));
    std::vector<std::string> before = entries();
    EXPECT_EQ(list(api("missing") + "\\*.IMJ", DIRECTORIES_ONLY), 0);
    // A failed call leaves the pattern whole instead of cutting it down to its file part.
    EXPECT_EQ(pattern(), api("missing") + "\\*.IMJ");
    EXPECT_EQ(list(api("missing"), DIRECTORIES_ONLY), 0);
    EXPECT_EQ(list(api("notes.txt") + "\\*.IMJ", DIRECTORIES_ONLY), 0);  // not a directory
    EXPECT_EQ(list(api("notes.txt"), DDL_READWRITE), TRUE);  // a file named without wildcards
    EXPECT_EQ(entries(), (std::vector<std::string>{"notes.txt"}));
    fs::create_directories(m_root / "locked");
    // Lists again because the call for notes.txt replaced the entries. "locked" now adds one, so
    // four entries have to survive the failed call below, against three in before.
    ASSERT_TRUE(list(api(), DIRECTORIES_ONLY));
    // As an ordinary user, since the superuser lists every directory.
    test_support::as_unprivileged_user({m_root.string()}, [&] {
        fs::permissions(m_root / "locked", fs::perms::none);
        EXPECT_EQ(list(api("locked"), DIRECTORIES_ONLY), 0);
        EXPECT_EQ(entries().size(), before.size() + 1);
        EXPECT_EQ(fs::current_path(), m_root);
        EXPECT_EQ(shown(), m_root.string());
    });
}

TEST_F(DirList, SelectGivesDirectoriesInTheFormThatListTakes)
{
    ASSERT_TRUE(list(api(), DIRECTORIES_ONLY));
    char buffer[DLGDIRSELECT_SIZE] = "unchanged";
    // FALSE also means that a file is selected, so the untouched buffer is what shows that there
    // was no selection.
    EXPECT_FALSE(DlgDirSelect(m_dialog, buffer, 101));  // nothing selected
    EXPECT_STREQ(buffer, "unchanged");

    select("[sub]");
    EXPECT_TRUE(DlgDirSelect(m_dialog, buffer, 101));
    // The brackets are removed and a backslash is added, which makes the result a relative path
    // that DlgDirList accepts as it stands.
    EXPECT_STREQ(buffer, "sub\\");
    ASSERT_TRUE(DlgDirList(m_dialog, buffer, 101, 100, DIRECTORIES_ONLY));
    EXPECT_EQ(fs::current_path(), m_root / "sub");
    EXPECT_EQ(shown(), (m_root / "sub").string());
    EXPECT_EQ(entries(), (std::vector<std::string>{"[..]"}));

    select("[..]");
    EXPECT_TRUE(DlgDirSelect(m_dialog, buffer, 101));
    EXPECT_STREQ(buffer, "..\\");
    ASSERT_TRUE(DlgDirList(m_dialog, buffer, 101, 100, DIRECTORIES_ONLY));
    EXPECT_EQ(shown(), m_root.string());
}

TEST_F(DirList, SelectOfAFileGivesItsNameAndFalse)
{
    ASSERT_TRUE(list(api() + "\\*.*", DDL_READWRITE));
    select("notes");
    char buffer[DLGDIRSELECT_SIZE] = {};
    EXPECT_FALSE(DlgDirSelect(m_dialog, buffer, 101));
    EXPECT_STREQ(buffer, "notes.txt");
    // Only files are listed here, so "[" finds "[odd].IMJ". Its nine characters do not fit into
    // four bytes, and the buffer has to stay as it was rather than receive a shortened name.
    char small[4] = "abc";
    select("[");
    EXPECT_FALSE(DlgDirSelectEx(m_dialog, small, sizeof small, 101));
    EXPECT_STREQ(small, "abc");
}

TEST_F(DirList, NamesTheAnsiSetCannotHoldAndBracketedFilesAreLeftOut)
{
    ASSERT_TRUE(list(api() + "\\*.*", DDL_READWRITE));
    for (const std::string& entry : entries()) {
        EXPECT_EQ(entry.find('\xE6'), std::string::npos) << entry;
        EXPECT_NE(entry, "[odd]");  // it would read as a directory
        EXPECT_NE(entry[0], '.');
    }
}

}  // namespace
}  // namespace dialogs_test
