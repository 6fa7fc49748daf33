// OpenFile and the _l functions: create, write, seek, read and close; errors as Windows gives
// them; backslashes and drive prefixes in paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/runtime.h"
#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

class Files : public kernel_test::KernelTest {};

TEST_F(Files, CreateWriteSeekReadClose)
{
    const std::string path = windows_file("vornelix.bmp");
    // Zeroed first, so the size in cBytes checked below must have been put there by OpenFile.
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 0u);
    EXPECT_EQ(info.cBytes, sizeof info);
    EXPECT_EQ(_lwrite(file, "BM0123456789", 12), 12u);
    // Origin 0 counts from the start, so offset 2 skips "BM" and the next four bytes are "0123".
    // The zeroed buffer of 8 keeps them a terminated string.
    EXPECT_EQ(_llseek(file, 2, 0), 2);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 4), 4u);
    EXPECT_STREQ(buffer, "0123");
    // Origin 2 counts from the end, so offset 0 returns the file's length: 2 + 10 = 12 bytes.
    EXPECT_EQ(_llseek(file, 0, 2), 12);
    EXPECT_EQ(_lread(file, buffer, 4), 0u) << "at the end";
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(read_file(path), "BM0123456789");
}

TEST_F(Files, CreateTruncatesAnOldFile)
{
    const std::string path = windows_file("old.bin");
    // Longer than what is written next: without truncation the file would end up as "newong old
    // content".
    write_file(path, "a long old content");
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_CREATE | OF_READWRITE);
    _lwrite(file, "new", 3);
    _lclose(file);
    EXPECT_EQ(read_file(path), "new");
}

TEST_F(Files, WritingNoBytesCutsTheFile)
{
    const std::string path = windows_file("cut.bin");
    write_file(path, "0123456789");
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_READWRITE);
    _llseek(file, 4, 0);
    // A write of zero bytes is not a no-op: it ends the file at the current position, here 4,
    // which leaves "0123".
    EXPECT_EQ(_lwrite(file, "", 0), 0u);
    _lclose(file);
    EXPECT_EQ(read_file(path), "0123");
}

TEST_F(Files, ErrorsComeBackAsHfileError)
{
    OFSTRUCT info{};
    EXPECT_EQ(OpenFile(windows_file("absent").c_str(), &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2u) << "file not found";
    // The folder "no" does not exist, and OF_CREATE makes files but not the folders above them.
    EXPECT_EQ(OpenFile((windows_file("no") + "/dir/file").c_str(), &info, OF_CREATE | OF_WRITE),
              HFILE_ERROR);
    // 0, 1 and 2 are the process's own standard streams on the host. If the call passed them on,
    // this line would close the test program's input.
    EXPECT_EQ(_lclose(0), HFILE_ERROR) << "handles not opened here are refused";
    // The read and write calls return an unsigned count, so the error is compared as HFILE_ERROR
    // converted to UINT. info serves only as a place to read into.
    EXPECT_EQ(_lread(1, &info, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(2, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(77, 0, 0), HFILE_ERROR);
}

TEST_F(Files, BackslashesAndDrivePrefixesAreSeparators)
{
    write_file(windows_file("pic.bmp"), "pixels");
    // A host path such as /tmp/w/pic.bmp becomes c:\tmp\w\pic.bmp, and must lead to the same file.
    std::string api = "c:" + windows_file("pic.bmp");
    for (char& c : api) {
        if (c == '/') {
            c = '\\';
        }
    }
    OFSTRUCT info{};
    const HFILE file = OpenFile(api.c_str(), &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[8] = {};
    // Eight bytes are asked for and the file has six, so a short count is what a read near the end
    // gives.
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 6u);
    _lclose(file);
    // The path handed back is the host's form, with forward slashes and no drive.
    EXPECT_STREQ(info.szPathName, windows_file("pic.bmp").c_str());
}

TEST_F(Files, ANameAloneIsFoundInTheWindowsDirectory)
{
    // A name no working directory holds: the current directory is searched before the Windows
    // directory, and a test program may be started in the build folder, beside the help files.
    write_file(windows_file("only-here.hlp"), "help");
    OFSTRUCT info{};
    // OF_EXIST only asks whether the file is there: the answer is 1 and not a handle, so nothing
    // is closed afterwards.
    EXPECT_EQ(OpenFile("only-here.hlp", &info, OF_EXIST), 1);
    EXPECT_STREQ(info.szPathName, windows_file("only-here.hlp").c_str());
}

TEST_F(Files, MovesAndDeletes)
{
    write_file(windows_file("a.tmp"), "A");
    write_file(windows_file("b.bmp"), "B");
    // The target already exists with "B" in it, and the move must replace it.
    EXPECT_TRUE(MoveFileReplace(windows_file("a.tmp").c_str(), windows_file("b.bmp").c_str()));
    EXPECT_EQ(read_file(windows_file("b.bmp")), "A");
    EXPECT_TRUE(DeleteFileByName(windows_file("b.bmp").c_str()));
    // The second delete fails because the first one really removed the file.
    EXPECT_FALSE(DeleteFileByName(windows_file("b.bmp").c_str()));
}

TEST_F(Files, TheKernelsEndClosesWhatWasLeftOpen)
{
    OFSTRUCT info{};
    const HFILE file = OpenFile(windows_file("left.bin").c_str(), &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // Stopping the kernel drops its open files, so the old handle is then refused like one that
    // was never opened.
    kernel::stop();
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

}  // namespace
