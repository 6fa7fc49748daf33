// vornelix-photos run as a program on a small library made at test time: what it takes and
// skips, the names it makes, updates, the dry run, the setting, a folder it may not use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "conversion/convert_to_jpeg.h"
#include "options.h"
#include "test_support/case_name.h"
#include "test_support/photo_tree.h"
#include "test_support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// A file that cannot be opened gives an empty string, so a comparison with an expected text fails
// instead of crashing.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PhotosTool : public testing::Test {
protected:
    // The library: nested folders, JPEG files under every kind of name, EXIF dates of three
    // months (two photos in one second), photos dated only by their file, a PNG, and files
    // that are not photos.
    void SetUp() override
    {
        // These two photos share one second. The second one needs a twin number, and the tests
        // below expect beach-again.JPEG to get the plain name.
        write_jpeg(lib("2026/july/beach.jpg"), "2026:07:15 14:30:05");
        write_jpeg(lib("2026/july/beach-again.JPEG"), "2026:07:15 14:30:05");
        write_jpeg(lib("2026/march/IMG_0001.IMJ"), "2026:03:01 09:00:00");
        write_jpeg(lib("old/scan"), nullptr);
        // With no EXIF date the file's modification time dates the photo. It is set after the
        // writing, which would change it again.
        set_mtime(lib("old/scan"), 2025, 12, 24, 18, 0, 0);
        write_png(lib("old/drawing.png"));
        set_mtime(lib("old/drawing.png"), 2025, 11, 2, 10, 11, 12);
        write_text(lib("notes.jpg"), "not a photo at all");
        write_jpeg(lib("broken/cut.jpg"), "2026:01:01 00:00:00");
        // Half of a valid file keeps the beginning of a JPEG but not its end, so it is truncated
        // and not merely unknown.
        fs::resize_file(lib("broken/cut.jpg"), fs::file_size(lib("broken/cut.jpg")) / 2);
        // The length is given because the text starts with zero bytes, and the literal is split so
        // that the f of "ftyp" is not read as part of \x18.
        write_text(lib("phone.heic"), std::string("\0\0\0\x18"
                                                  "ftypheic",
                                                  12));
        // The target is relative to the link's own folder, so the loop leads back to 2026; a walk
        // that followed it would go round and round.
        fs::create_directory_symlink("..", lib("2026/july/loop"));
    }

    std::string lib(const std::string& name = "") const { return m_tree.path("lib/" + name); }
    std::string out() const { return m_tree.path("out"); }

    // GoogleTest makes a new fixture for each test, so each starts with a fresh library and
    // without the out folder.
    TempFolder m_tree;
};

// The names of every photo of the library.
const std::vector<std::string> EVERY_PHOTO = {
    "20251102-101112-2511.IMJ", "20251224-180000-2512.IMJ", "20260301-090000-2603.IMJ",
    "20260715-143005-2-2607.IMJ", "20260715-143005-2607.IMJ"};

TEST_F(PhotosTool, NamesEveryPhotoByItsDateAndSkipsWhatIsNoPhoto)
{
    const ToolRun run = run_tool({"--into", out(), lib()});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> expected = {
        "20251102-101112-2511.IMJ", "20251224-180000-2512.IMJ", "20260301-090000-2603.IMJ",
        "20260715-143005-2-2607.IMJ", "20260715-143005-2607.IMJ"};
    EXPECT_EQ(names_in(out()), expected);
    // JPEG files are linked with their absolute paths; the PNG is made into a JPEG file.
    EXPECT_EQ(fs::read_symlink(out() + "/20260715-143005-2607.IMJ"),
              lib("2026/july/beach-again.JPEG"));
    EXPECT_EQ(fs::read_symlink(out() + "/20260301-090000-2603.IMJ"),
              lib("2026/march/IMG_0001.IMJ"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out() + "/20251102-101112-2511.IMJ")));
    EXPECT_EQ(read_file(out() + "/20251102-101112-2511.IMJ").substr(0, 2), "\xFF\xD8");
    EXPECT_NE(run.out.find("found 7 photos in 6 folders\n"
                           "  JPEG: 4 taken, 1 skipped (damaged)\n"
                           "  PNG: 1 taken\n"
                           "  HEIC/HEIF: 1 skipped (damaged)\n"
                           "skipped 1 not a photo\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("calendar 2026: ... ... Mar 1 ... ... ... Jul 2"), std::string::npos);
    EXPECT_NE(run.err.find(lib("broken/cut.jpg") + ": a JPEG file that ends"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(lib("phone.heic") + ": not a readable HEIF file"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("IMAGE DIR=" + out()), std::string::npos);
}

TEST_F(PhotosTool, ASecondRunAddsNewPhotosAndRemovesThoseThatAreGone)
{
    ASSERT_EQ(run_tool({"--into", out(), lib()}).status, 1);
    const std::string kept = out() + "/20251224-180000-2512.IMJ";
    const auto link_before = fs::read_symlink(kept);
    write_text(out() + "/../elsewhere", "");
    fs::remove(lib("2026/march/IMG_0001.IMJ"));
    // A third photo of the same second. The two earlier ones must keep their names, so it becomes
    // twin 3.
    write_jpeg(lib("2026/july/third.jpg"), "2026:07:15 14:30:05");

    const ToolRun run = run_tool({"--into", out(), lib()});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> expected = {
        "20251102-101112-2511.IMJ", "20251224-180000-2512.IMJ", "20260715-143005-2-2607.IMJ",
        "20260715-143005-2607.IMJ", "20260715-143005-3-2607.IMJ"};
    EXPECT_EQ(names_in(out()), expected);
    EXPECT_EQ(fs::read_symlink(out() + "/20260715-143005-3-2607.IMJ"), lib("2026/july/third.jpg"));
    EXPECT_EQ(fs::read_symlink(kept), link_before);
    // One photo came and one went; the PNG had not changed, so it is not converted a second time.
    EXPECT_NE(run.out.find("1 made, 1 removed, 0 converted"), std::string::npos) << run.out;
}

// Gives the file the content of another and its own size and modification time back.
void replace_keeping_size_and_time(const std::string& path, const std::string& content_of)
{
    const auto size = fs::file_size(path);
    // The times are read before the copy, which sets a new modification time.
    struct stat before {};
    stat(path.c_str(), &before);
    fs::copy_file(content_of, path, fs::copy_options::overwrite_existing);
    // If the sizes differed, the tool would rightly read the file again and the test would prove
    // nothing.
    ASSERT_EQ(fs::file_size(path), size);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // utimensat sets the times to the nanosecond, so the tool sees no difference at all.
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST_F(PhotosTool, ASecondRunReadsOnlyTheFilesThatChanged)
{
    ASSERT_EQ(run_tool({"--into", out(), lib()}).status, 1);
    // Another date of the same length behind the same size and time: taken as the last run saw
    // it, unread. Only a change of size or time has the file read again.
    const std::string march = lib("2026/march/IMG_0001.IMJ");
    // The file lies outside the library, so it is not found as a photo itself.
    write_jpeg(m_tree.path("august.jpg"), "2026:08:20 10:00:00");
    replace_keeping_size_and_time(march, m_tree.path("august.jpg"));
    const ToolRun unchanged = run_tool({"--into", out(), lib()});
    // The four are the whole JPEG files, march among them although its content is now another.
    EXPECT_NE(unchanged.out.find("4 JPEG files as the last run saw them, not read again"),
              std::string::npos)
        << unchanged.out;
    EXPECT_TRUE(fs::is_symlink(out() + "/20260301-090000-2603.IMJ"));
    // The truncated file is read, and named, every time.
    EXPECT_NE(unchanged.err.find(lib("broken/cut.jpg")), std::string::npos);

    // The new time is a day later than the EXIF date, so the name made from 20 August shows that
    // the date was read from the content.
    set_mtime(march, 2026, 8, 21, 0, 0, 0);
    const ToolRun changed = run_tool({"--into", out(), lib()});
    EXPECT_NE(changed.out.find("3 JPEG files as the last run saw them"), std::string::npos)
        << changed.out;
    // The old link must be gone itself. Plain exists would follow it and report a link with a
    // missing target as gone too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out() + "/20260301-090000-2603.IMJ")));
    EXPECT_EQ(fs::read_symlink(out() + "/20260820-100000-2608.IMJ"), march);
}

TEST_F(PhotosTool, ADryRunSaysWhatItWouldDoAndTouchesNothing)
{
    // --set is given as well, so the run would write both the photos and the settings if the dry
    // run did not hold it back.
    const ToolRun first = run_tool({"--dry-run", "--set", "--into", out(), lib()},
                                   {"VORNELIX_WINDIR=" + m_tree.path("windows")});
    EXPECT_EQ(first.status, 1);
    EXPECT_FALSE(fs::exists(out()));
    EXPECT_FALSE(fs::exists(m_tree.path("windows")));
    EXPECT_NE(first.out.find("would link 20260715-143005-2607.IMJ <- " +
                             lib("2026/july/beach-again.JPEG")),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("would convert 20251102-101112-2511.IMJ"), std::string::npos);

    // A real run comes first, so that the second dry run has a photo it would remove.
    ASSERT_EQ(run_tool({"--into", out(), lib()}).status, 1);
    const std::string manifest = read_file(out() + "/.vornelix-photos");
    fs::remove(lib("old/scan"));
    const ToolRun second = run_tool({"--dry-run", "--into", out(), lib()});
    EXPECT_NE(second.out.find("would remove 20251224-180000-2512.IMJ"), std::string::npos);
    // The link's target was deleted above. is_symlink looks at the link itself, where exists would
    // give false although the link is still there.
    EXPECT_TRUE(fs::is_symlink(out() + "/20251224-180000-2512.IMJ"));
    EXPECT_EQ(read_file(out() + "/.vornelix-photos"), manifest);
}

TEST_F(PhotosTool, SetWritesTheFolderAsImageDirAndKeepsEveryOtherLine)
{
    const std::string windows = m_tree.path("windows");
    fs::create_directory(windows);
    // The text surrounds the setting with other keys, a remark and another section, and it uses
    // plain line feeds; all this must come through unchanged.
    const std::string before =
        "[ScreenSaver.Brevanto]\nCYCLE_DELAY=5\nIMAGE DIR=/old/photos\nDISPLAY=2006\n"
        "; a remark\n[ScreenSaver]\nPassword=XYZ\n";
    write_text(windows + "/control.ini", before);
    const ToolRun run = run_tool({"--set", "--into", out(), lib()}, {"VORNELIX_WINDIR=" + windows});
    EXPECT_EQ(run.status, 1) << run.err;
    std::string expected = before;
    // 11 is the length of "/old/photos". Comparing the whole file then shows any other change too.
    expected.replace(expected.find("/old/photos"), 11, out());
    EXPECT_EQ(read_file(windows + "/control.ini"), expected);
}

TEST_F(PhotosTool, SetMakesAPrivateWindowsDirectoryAndLeavesOnlyTheSettingsThere)
{
    // Neither settings nor the folder inside it exists, so the tool has to make both levels.
    const std::string windows = m_tree.path("settings/vornelix");
    const ToolRun run = run_tool({"--set", "--into", out(), lib()}, {"VORNELIX_WINDIR=" + windows});
    EXPECT_EQ(run.status, 1) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(windows))
        names.push_back(entry.path().filename().string());
    // A directory_iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    // control.ini and the empty lock file that every profile write takes beside it.
    EXPECT_EQ(names, (std::vector<std::string>{"control.ini", "control.ini.lock"}));
    // owner_all is mode 0700, so other users can neither list nor enter the folder.
    EXPECT_EQ(fs::status(windows).permissions(), fs::perms::owner_all);
    // A new file gets CR LF line ends, whereas the existing file in the test above keeps its own.
    EXPECT_EQ(read_file(windows + "/control.ini"),
              "[ScreenSaver.Brevanto]\r\nIMAGE DIR=" + out() + "\r\n");
}

TEST_F(PhotosTool, RefusesAFolderWithFilesItDidNotMakeUnlessForced)
{
    write_text(out() + "/holiday.IMJ", "mine");
    const ToolRun refused = run_tool({"--into", out(), lib()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(
        refused.err.find(out() + ": holds files that vornelix-photos did not make (holiday.IMJ)"),
        std::string::npos)
        << refused.err;
    // The refusal comes before any photo is made, so the folder is as it was.
    EXPECT_EQ(names_in(out()), std::vector<std::string>{"holiday.IMJ"});

    EXPECT_EQ(run_tool({"--force", "--into", out(), lib()}).status, 1);
    // The five photos and the user's own file, which is neither removed nor overwritten.
    EXPECT_EQ(names_in(out()).size(), 6u);
    EXPECT_EQ(read_file(out() + "/holiday.IMJ"), "mine");
    // Forced once, the file is still not its own: the next run is refused again.
    EXPECT_EQ(run_tool({"--into", out(), lib()}).status, 2);
}

TEST_F(PhotosTool, TakesTheTemporaryFilesOfARunCutShortAsItsOwn)
{
    ASSERT_EQ(run_tool({"--into", out(), lib()}).status, 1);
    write_text(out() + "/.vornelix-photos.new", "# vornelix-photos 1: the files of");
    const std::vector<std::string> halves = {out() + "/.vornelix-photos.part",
                                             out() + "/.vornelix-photos.part-20260101-2601.IMJ"};
    for (const std::string& half : halves) write_text(half, "half a photo");
    const ToolRun run = run_tool({"--into", out(), lib()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(names_in(out()).size(), 5u);
    for (const std::string& half : halves) EXPECT_FALSE(fs::exists(half)) << half;
}

// Every file of the folder by its name, with its content (a link's: the photo's) and, for a
// link, its target; and the list.
std::map<std::string, std::string> folder_content(const std::string& folder)
{
    std::map<std::string, std::string> content;
    for (const std::string& name : names_in(folder)) {
        const std::string path = folder + "/" + name;
        content[name] = read_file(path);
        if (fs::is_symlink(path)) content[name] += " -> " + fs::read_symlink(path).string();
    }
    content[".vornelix-photos"] = read_file(folder + "/.vornelix-photos");
    return content;
}

std::string without(std::string text, const std::string& part)
{
    for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
    return text;
}

TEST_F(PhotosTool, MakesTheSameFolderWithOneWorkerAndWithMany)
{
    // Photos of one second in many folders, whose names depend on the order they are taken in.
    for (int i = 0; i < 12; ++i) {
        const std::string folder = lib("same/" + std::to_string(i % 4) + "/");
        write_jpeg(folder + std::to_string(i) + ".jpg", "2026:05:05 05:05:05", 0x101010 * i);
        write_png(folder + std::to_string(i) + ".png");
        set_mtime(folder + std::to_string(i) + ".png", 2026, 4, 4, 4, 4, 4);
    }
    std::vector<ToolRun> runs;
    std::vector<std::map<std::string, std::string>> folders;
    for (const char* jobs : {"1", "8", "8"}) {
        const std::string into = m_tree.path(std::string("out-") + std::to_string(runs.size()));
        runs.push_back(run_tool({"--jobs", jobs, "--into", into, lib()}));
        EXPECT_EQ(runs.back().status, 1) << runs.back().err;
        runs.back().out = without(runs.back().out, into);
        folders.push_back(folder_content(into));
    }
    EXPECT_EQ(folders[0].size(), 5u + 24u + 1u);
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(folders[i], folders[0]) << "run " << i;
        EXPECT_EQ(runs[i].out, runs[0].out) << "run " << i;
        EXPECT_EQ(runs[i].err, runs[0].err) << "run " << i;
    }
}

// A conversion that fails in a worker is named, and the photo gives its place in the choice:
// the file made from it before is removed as the tool's own, nothing else is, and the next run
// does not refuse the folder for it.
TEST_F(PhotosTool, NamesAConversionThatFailsAndKeepsTheFolderItsOwn)
{
    ASSERT_EQ(run_tool({"--jobs", "4", "--into", out(), lib()}).status, 1);
    write_text(lib("old/drawing.png"), "\x89PNG\r\n\x1A\n and nothing more");
    set_mtime(lib("old/drawing.png"), 2025, 11, 2, 10, 11, 12);
    std::vector<std::string> remaining = EVERY_PHOTO;
    remaining.erase(remaining.begin());  // the drawing's
    for (int run = 0; run < 2; ++run) {
        const ToolRun again = run_tool({"--jobs", "4", "--into", out(), lib()});
        EXPECT_EQ(again.status, 1) << again.err;
        EXPECT_NE(again.err.find(lib("old/drawing.png") + ": "), std::string::npos) << again.err;
        EXPECT_EQ(names_in(out()), remaining) << "run " << run;
    }
}

TEST_F(PhotosTool, TakesTheNewestWithinTheLimitAndAPhotoOfEveryMonth)
{
    // With these nine the library has 14 usable photos, 11 of them from July 2026.
    for (int day = 1; day <= 9; ++day) {
        char date[20];
        std::snprintf(date, sizeof date, "2026:07:%02d 08:00:00", day);
        write_jpeg(lib("many/" + std::to_string(day) + ".jpg"), date);
    }
    // Four of the six places go to the newest photo of each month: November, December, March and
    // July. The two left go to the newest of the rest, the other photo of 15 July and the one of 9
    // July, so the older photos from November to March are not pushed out by July.
    const ToolRun run = run_tool({"--limit", "6", "--into", out(), lib()});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> expected = {
        "20251102-101112-2511.IMJ", "20251224-180000-2512.IMJ",   "20260301-090000-2603.IMJ",
        "20260709-080000-2607.IMJ", "20260715-143005-2-2607.IMJ", "20260715-143005-2607.IMJ"};
    EXPECT_EQ(names_in(out()), expected);
}

TEST_F(PhotosTool, CountsAnUnreadableFolderAndGoesOn)
{
    write_jpeg(lib("private/secret.jpg"), "2024:02:02 02:02:02");
    chmod(lib("private").c_str(), 0);
    // The folder is made beforehand and opened to all, as the user that the tool runs as may be
    // another than the one who owns the tree. chmod sets the mode exactly, whatever the umask took
    // away at creation.
    fs::create_directory(out());
    chmod(out().c_str(), 0777);
    // Root reads every folder, so the tool runs as an unprivileged user for this.
    const ToolRun run = run_tool({"--into", out(), lib()}, {},
                                 geteuid() == 0 ? test_support::UNPRIVILEGED_ID : uid_t(-1));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(lib("private") + ": Permission denied"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 unreadable"), std::string::npos) << run.out;
    // The unreadable folder costs only its own photo; the five others are still made.
    EXPECT_EQ(names_in(out()).size(), 5u);
}

// A second run after a first that made every photo, with a source that has gone or cannot be
// read in part or whole: photos are removed only where a folder read whole no longer holds them.
struct SourceCase {
    const char* name;
    void (*prepare)(const std::string& tree);  // before the first run, when given
    void (*change)(const std::string& tree);   // between the runs
    const char* source;                        // the second run's, in the test's folder
    bool copy;
    int status;
    std::vector<std::string> remaining;
    const char* said;  // on standard error, behind the test's folder, when given
    bool set;          // whether the second run set IMAGE DIR
};

void PrintTo(const SourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotosToolSources : public PhotosTool, public testing::WithParamInterface<SourceCase> {};

TEST_P(PhotosToolSources, RemoveOnlyPhotosThatAFolderReadWholeNoLongerHolds)
{
    const SourceCase& c = GetParam();
    const std::string tree = m_tree.path();
    if (c.prepare) c.prepare(tree);
    std::vector<std::string> arguments = {"--into", out()};
    if (c.copy) arguments.insert(arguments.begin(), "--copy");
    arguments.push_back(lib());
    ASSERT_EQ(run_tool(arguments).status, 1);
    ASSERT_EQ(names_in(out()), EVERY_PHOTO);
    const std::string windows = m_tree.path("windows");
    const std::string before = "[ScreenSaver.Brevanto]\nIMAGE DIR=/old/photos\n";
    write_text(windows + "/control.ini", before);
    c.change(tree);

    arguments.back() = tree + "/" + c.source;
    arguments.insert(arguments.begin(), "--set");
    // Root reads every folder, so the second run is an unprivileged user's.
    as_unprivileged_user({out(), windows}, [&] {
        const ToolRun run = run_tool(arguments, {"VORNELIX_WINDIR=" + windows});
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        if (c.said) {
            EXPECT_NE(run.err.find(tree + "/" + c.said), std::string::npos) << run.err;
        }
        EXPECT_EQ(names_in(out()), c.remaining) << run.out;
        const std::string manifest = read_file(out() + "/.vornelix-photos");
        for (const std::string& name : names_in(out()))
            EXPECT_NE(manifest.find(name), std::string::npos) << name << " is no longer listed";
        const std::string setting = read_file(windows + "/control.ini");
        EXPECT_EQ(setting == before, !c.set) << setting;
        EXPECT_EQ(setting.find("IMAGE DIR=" + out()) != std::string::npos, c.set) << setting;
    });
}

void move_july_to_a_disk(const std::string& tree)
{
    fs::create_directory(tree + "/disk");
    fs::rename(tree + "/lib/2026/july", tree + "/disk/july");
    fs::create_directory_symlink(tree + "/disk/july", tree + "/lib/2026/july");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotosToolSources,
    testing::Values(
        SourceCase{"SourceMissing", nullptr, [](const std::string&) {}, "Holdays", false, 2,
                   EVERY_PHOTO, "Holdays: No such file or directory", false},
        SourceCase{"SourceMissingWithCopies", nullptr,
                   [](const std::string& tree) { fs::rename(tree + "/lib", tree + "/away"); },
                   "lib", true, 2, EVERY_PHOTO, "lib: No such file or directory", false},
        // A disk's mount point with the disk not mounted is an empty folder.
        SourceCase{"SourceAnEmptyFolder", nullptr,
                   [](const std::string& tree) {
                       fs::rename(tree + "/lib", tree + "/away");
                       fs::create_directory(tree + "/lib");
                   },
                   "lib", true, 2, EVERY_PHOTO, "lib: the folder is empty (is its disk mounted?)",
                   false},
        SourceCase{"SourceUnreadable", nullptr,
                   [](const std::string& tree) { chmod((tree + "/lib").c_str(), 0); }, "lib", false,
                   2, EVERY_PHOTO, "lib: Permission denied", false},
        SourceCase{"SourceAnUnreadableFile", nullptr,
                   [](const std::string& tree) {
                       chmod((tree + "/lib/2026/march/IMG_0001.IMJ").c_str(), 0);
                   },
                   "lib/2026/march/IMG_0001.IMJ", false, 2, EVERY_PHOTO,
                   "lib/2026/march/IMG_0001.IMJ: Permission denied", false},
        // A file is a source of its own: the photos of the folder it was part of are no longer
        // among the sources.
        SourceCase{"SourceAFile",
                   nullptr,
                   [](const std::string&) {},
                   "lib/2026/march/IMG_0001.IMJ",
                   false,
                   0,
                   {"20260301-090000-2603.IMJ"},
                   nullptr,
                   true},
        SourceCase{"SubfolderUnreadable", nullptr,
                   [](const std::string& tree) { chmod((tree + "/lib/2026/march").c_str(), 0); },
                   "lib", false, 1, EVERY_PHOTO, "lib/2026/march: Permission denied", true},
        SourceCase{"SubfolderOnADiskNotMounted", move_july_to_a_disk,
                   [](const std::string& tree) { fs::rename(tree + "/disk", tree + "/away"); },
                   "lib", true, 1, EVERY_PHOTO, "lib/2026/july: No such file or directory", true},
        // A PNG file is read on every run (a JPEG file the last run saw is not).
        SourceCase{
            "PhotoUnreadable", nullptr,
            [](const std::string& tree) { chmod((tree + "/lib/old/drawing.png").c_str(), 0); },
            "lib", false, 1, EVERY_PHOTO, "lib/old/drawing.png: Permission denied", true}),
    test_support::case_name);

// The exit value beside a whole photo: 0 when every photo was taken, whatever else the library
// holds; 1 when a photo or folder could not be read or converted (named with the reason; the
// other photos are made and the setting written) or the setting could not be written; 2 when the
// run cannot start (bad arguments, a photo folder it may not use, a SOURCE that is missing), and
// nothing is changed. Every run is an unprivileged user's, since root reads every file.
struct ExitCase {
    const char* name;
    void (*prepare)(const std::string& tree);  // the library is tree/lib, the folder tree/out
    int status;
    const char* said = nullptr;  // on standard error, behind the test's folder, when given
    std::vector<std::string> options = {};
    const char* source = "lib";
    bool set = true;  // whether the setting is written, when the status is not 2
};

void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotosToolExit : public testing::TestWithParam<ExitCase> {};

TEST_P(PhotosToolExit, SaysWhetherEveryPhotoWasTaken)
{
    const ExitCase& c = GetParam();
    TempFolder tree;
    write_jpeg(tree.path("lib/whole.jpg"), "2026:07:15 14:30:05");
    c.prepare(tree.path());
    std::vector<std::string> arguments = {"--set", "--into", tree.path("out")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(tree.path(c.source));
    as_unprivileged_user({tree.path()}, [&] {
        const ToolRun run = run_tool(arguments, {"VORNELIX_WINDIR=" + tree.path("windows")});
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        if (c.said) {
            EXPECT_NE(run.err.find(tree.path(c.said)), std::string::npos) << run.err;
        }
        const std::vector<std::string> made = fs::is_directory(tree.path("out"))
                                                  ? names_in(tree.path("out"))
                                                  : std::vector<std::string>{};
        const bool set = fs::is_regular_file(tree.path("windows/control.ini"));
        if (c.status == 2) {
            EXPECT_FALSE(fs::exists(tree.path("out/20260715-143005-2607.IMJ"))) << run.out;
            EXPECT_FALSE(set);
        } else {
            EXPECT_EQ(made, std::vector<std::string>{"20260715-143005-2607.IMJ"}) << run.out;
            EXPECT_EQ(set, c.set);
        }
    });
}

void nothing(const std::string&) {}

void add_file(const std::string& path, const std::string& bytes)
{
    write_text(path, bytes);
}

// A BMP file of 2 x 2 pixels at 24 bits whose pixels are missing: its fault shows only when it
// is converted.
std::string bmp_without_pixels()
{
    std::string bmp = "BM";
    for (uint32_t field : {70u, 0u, 54u, 40u, 2u, 2u})
        for (int shift = 0; shift < 32; shift += 8) bmp += char(field >> shift);
    bmp += std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
    return bmp;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotosToolExit,
    testing::Values(
        ExitCase{"NothingMore", nothing, 0},
        ExitCase{"ANote",
                 [](const std::string& tree) { add_file(tree + "/lib/notes.txt", "notes"); }, 0},
        ExitCase{"AVideo",
                 [](const std::string& tree) {
                     add_file(tree + "/lib/clip.mp4",
                              "\0\0\0\x18"
                              "ftypisom\0\0\x02\0isomiso2"s);
                 },
                 0},
        ExitCase{"ASidecar",
                 [](const std::string& tree) {
                     add_file(tree + "/lib/whole.xmp", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
                 },
                 0},
        ExitCase{"ATruncatedJpeg",
                 [](const std::string& tree) {
                     write_jpeg(tree + "/lib/cut.jpg", nullptr);
                     fs::resize_file(tree + "/lib/cut.jpg",
                                     fs::file_size(tree + "/lib/cut.jpg") / 2);
                 },
                 1, "lib/cut.jpg: a JPEG file that ends"},
        ExitCase{"AHeicThatIsOnlyItsHead",
                 [](const std::string& tree) {
                     add_file(tree + "/lib/phone.heic",
                              "\0\0\0\x18"
                              "ftypheic"s);
                 },
                 1, "lib/phone.heic: not a readable HEIF file"},
        ExitCase{
            "ABmpWithoutItsPixels",
            [](const std::string& tree) { add_file(tree + "/lib/scan.bmp", bmp_without_pixels()); },
            1, "lib/scan.bmp: a BMP file that ends before its last row of pixels"},
        ExitCase{"AnUnreadableFile",
                 [](const std::string& tree) {
                     write_jpeg(tree + "/lib/private.jpg", nullptr);
                     chmod((tree + "/lib/private.jpg").c_str(), 0);
                 },
                 1, "lib/private.jpg: Permission denied"},
        ExitCase{"AnUnreadableFolder",
                 [](const std::string& tree) {
                     write_jpeg(tree + "/lib/private/a.jpg", nullptr);
                     chmod((tree + "/lib/private").c_str(), 0);
                 },
                 1, "lib/private: Permission denied"},
        ExitCase{
            "ASettingThatCannotBeWritten",
            [](const std::string& tree) { add_file(tree + "/windows", "a file, not a folder"); },
            1,
            nullptr,
            {},
            "lib",
            false},
        ExitCase{"ABadArgument", nothing, 2, nullptr, {"--limit", "0"}},
        ExitCase{
            "AMissingSource", nothing, 2, "Holidays: No such file or directory", {}, "Holidays"},
        ExitCase{"AnEmptySource",
                 [](const std::string& tree) { fs::create_directory(tree + "/empty"); },
                 2,
                 "empty: the folder is empty",
                 {},
                 "empty"},
        ExitCase{"AFolderItMayNotUse",
                 [](const std::string& tree) { add_file(tree + "/out/holiday.IMJ", "mine"); }, 2,
                 "out: holds files that vornelix-photos did not make"}),
    test_support::case_name);

TEST_F(PhotosTool, SaysWhyThePhotoFolderCannotBeMade)
{
    const std::string locked = m_tree.path("locked");
    fs::create_directory(locked);
    chmod(locked.c_str(), 0555);
    const std::string into = locked + "/photos";
    const ToolRun run = run_tool({"--into", into, lib()}, {},
                                 geteuid() == 0 ? test_support::UNPRIVILEGED_ID : uid_t(-1));
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(into + ": cannot be made: Permission denied"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("made"), std::string::npos) << run.out;
}

TEST(PhotosToolCommandLine, PrintsTheVersionOfTheBuild)
{
    const ToolRun run = run_tool({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "vornelix-photos " VORNELIX_VERSION "\n");
}

TEST(PhotosToolCommandLine, ExplainsItselfAndRefusesBadArguments)
{
    const ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    // The usage text, which names the decoders this machine lacks.
    EXPECT_EQ(help.out, vornelix_photos::usage(vornelix_photos::missing_heif_decoders()));
    EXPECT_TRUE(help.out.starts_with("usage: vornelix-photos [options] SOURCE...")) << help.out;
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"--limit", "1001", "x"},
                                                {"--limit=0", "x"},
                                                {"--frobnicate", "x"},
                                                {"--into"},
                                                {"--seed", "ten", "x"},
                                                {"--jobs", "0", "x"},
                                                {"--jobs=257", "x"}}) {
        const ToolRun run = run_tool(bad);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(bad);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(PhotosToolManual, IsAValidManualPageThatDescribesEveryOption)
{
    const std::string page = std::string(VORNELIX_SOURCE_DIR) + "/data/man/vornelix-photos.1";
    const std::string command = "groff -man -ww -z " + page + " 2>&1";
    FILE* groff = popen(command.c_str(), "r");
    ASSERT_TRUE(groff);
    std::string complaints;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, groff)) complaints += chunk;
    EXPECT_EQ(pclose(groff), 0);
    EXPECT_EQ(complaints, "");
    const std::string text = read_file(page);
    for (const char* option :
         {"\\-\\-into", "\\-\\-copy", "\\-\\-limit", "\\-\\-shuffle", "\\-\\-seed", "\\-\\-set",
          "\\-\\-dry\\-run", "\\-\\-force", "\\-\\-jobs", "\\-\\-version"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

// Both programs' pages, as the build makes them, carry the version the programs print.
TEST(PhotosToolManual, CarriesTheVersionOfTheBuildAsTheSaversPageDoes)
{
    for (const char* page : {"vornelix-photos.1", "vornelix.1"}) {
        std::istringstream text(read_file(std::string(VORNELIX_BINARY_DIR) + "/data/" + page));
        std::string line;
        while (std::getline(text, line) && !line.starts_with(".TH ")) continue;
        EXPECT_NE(line.find("\"vornelix " VORNELIX_VERSION "\""), std::string::npos)
            << page << ": " << line;
    }
}

}  // namespace
