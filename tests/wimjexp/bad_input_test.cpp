// Files that are not photos, or damaged or hostile ones: each gives its negative result at
// once, leaves the handle variable and the palette buffer as they were, frees everything and
// prints nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "expand_fixture.h"
#include "test_support/case_name.h"
#include "test_support/unprivileged.h"

namespace wimjexp_test {
namespace {

// The PngRenamed case stores these bytes under the same .imj name as the other cases, so the
// contents and not the name must lead to the refusal.
const Bytes PNG_FILE = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                        0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                        0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
                        0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
                        0x00, 0x03, 0x01, 0x01, 0x00, 0xC9, 0xFE, 0x92, 0xEF, 0x00, 0x00, 0x00,
                        0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Writes a 64 x 48 photo and reads it back, so that the cases damage a copy in memory. Its name
// differs from bad.imj, so the good file is never the one that the test expands.
Bytes good_jpeg(const TempDir& dir, bool progressive = false)
{
    photo_making::JpegWriteOptions options;
    options.progressive = progressive;
    write_photo(dir.path("good.jpg"), photo(64, 48), options);
    return read_bytes(dir.path("good.jpg"));
}

// Overwrites the size in the frame header and leaves the coded data alone. Counted from the
// marker's 0xFF byte, the height is at 5 and 6 and the width at 7 and 8, high byte first: 65000 is
// 0xFDE8 and is stored as 0xFD, 0xE8. The file must have one of the two frame markers looked for
// here.
Bytes with_size(Bytes jpeg, int width, int height)
{
    size_t sof = find_marker(jpeg, 0xC0);
    if (sof == std::string::npos) sof = find_marker(jpeg, 0xC2);  // progressive
    jpeg[sof + 5] = uint8_t(height >> 8);
    jpeg[sof + 6] = uint8_t(height);
    jpeg[sof + 7] = uint8_t(width >> 8);
    jpeg[sof + 8] = uint8_t(width);
    return jpeg;
}

// The progressive file with its last scan repeated until it has `scans` more.
Bytes with_repeated_scans(const Bytes& jpeg, int scans)
{
    size_t last = 0;
    // Coded data follows each 0xFF with a zero or a restart marker, so the last 0xFF 0xDA pair in
    // the file is the start of its last scan.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    // Both copies stop two bytes early to leave out the end marker, which is added again once
    // after the repeats. An end marker between the scans would finish the picture before the extra
    // ones are reached.
    const Bytes scan(jpeg.begin() + long(last), jpeg.end() - 2);
    Bytes out(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < scans; ++i) out.insert(out.end(), scan.begin(), scan.end());
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Meant for shortening only: a size above the present one would pad the file with zero bytes.
Bytes cut_to(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct BadCase {
    const char* name;
    // Creates the input at `path`, or nothing at all for the Missing case. The folder is passed
    // too, for cases that first need a good photo to damage.
    std::function<void(const TempDir&, const std::string& path)> make;
    int16_t expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Turns a function that makes bytes into one that makes a file. The returned lambda holds its own
// copy of `bytes`, since it is kept in the BadCase and called long after this function has
// returned.
auto file_of(std::function<Bytes(const TempDir&)> bytes)
{
    return [bytes](const TempDir& dir, const std::string& path) { write_bytes(path, bytes(dir)); };
}

class BadInput : public ExpandTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, FailsCleanlyWithItsResult)
{
    const BadCase& c = GetParam();
    const std::string path = dir.path("bad.imj");
    c.make(dir, path);
    // One file is tried with a reduced palette, in true colour and in grey, because the result
    // must not depend on the output asked for. The cast gives the braced list a single element
    // type.
    for (DWORD options :
         {IMJ_DEPTH_256 | FLAGS, DWORD(IMJ_DEPTH_TRUECOLOR), IMJ_DEPTH_GRAY | FLAGS}) {
        // Capturing starts just before the decode and is ended by the two GetCaptured calls after
        // it, so each round checks its own output and the next round can start a new capture.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const Outcome outcome = expand(path, options);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(outcome.result, c.expected) << options;
        // The handle starts as UNTOUCHED and the palette as zeros, so the two comparisons show
        // that a failed decode wrote to neither.
        EXPECT_EQ(outcome.image, UNTOUCHED);
        EXPECT_EQ(outcome.palette, (std::array<uint8_t, 1032>{}));
    }
}

// The expected code depends on how far a file gets: no readable file, no JPEG start, damage after
// a JPEG start, or a demand beyond the limits. The 65000 by 65000 header claims 4,225,000,000
// pixels, more than a signed 32-bit number holds. The 20000 by 4000 one claims 80 million, which
// is accepted as a size and fails only for want of data.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadCase{"Missing", [](const TempDir&, const std::string&) {}, IMJ_ERR_OPEN},
        BadCase{"Directory",
                [](const TempDir&, const std::string& path) { mkdir(path.c_str(), 0700); },
                IMJ_ERR_OPEN},
        BadCase{"ZeroBytes", file_of([](const TempDir&) { return Bytes{}; }), IMJ_ERR_NOT_JPEG},
        BadCase{"Garbage", file_of([](const TempDir&) {
                    Bytes b(5000);
                    uint32_t s = 12345;
                    // The fixed seed and the unsigned arithmetic, which wraps at 32 bits, give the
                    // same bytes on every run. The first is 220, not the 0xFF that a JPEG file
                    // starts with.
                    for (auto& v : b) v = uint8_t((s = s * 1103515245 + 12345) >> 16);
                    return b;
                }),
                IMJ_ERR_NOT_JPEG},
        BadCase{"PngRenamed", file_of([](const TempDir&) { return PNG_FILE; }), IMJ_ERR_NOT_JPEG},
        BadCase{"OnlyTheStartMarker", file_of([](const TempDir&) {
                    // These two bytes are enough to count as a JPEG file, so the result changes
                    // from "not a JPEG" to "corrupt".
                    return Bytes{0xFF, 0xD8};
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"TruncatedInTheHeader",
                file_of([](const TempDir& dir) { return cut_to(good_jpeg(dir), 120); }),
                IMJ_ERR_CORRUPT},
        BadCase{"TruncatedInTheData", file_of([](const TempDir& dir) {
                    Bytes b = good_jpeg(dir);
                    return cut_to(b, b.size() / 2);
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"TruncatedProgressive", file_of([](const TempDir& dir) {
                    Bytes b = good_jpeg(dir, true);
                    // Scans before the cut can be whole and would already give a coarse picture,
                    // yet the file must still be refused.
                    return cut_to(b, b.size() * 2 / 3);
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"MissingEndMarker", file_of([](const TempDir& dir) {
                    Bytes b = good_jpeg(dir);
                    // Only the two-byte end marker is lost and all coded data is present, which
                    // makes this the smallest damage among the truncated files.
                    return cut_to(b, b.size() - 2);
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"EndMarkerInsideTheData", file_of([](const TempDir& dir) {
                    Bytes b = good_jpeg(dir);
                    // With three colour components the scan marker and its header take 2 + 12 = 14
                    // bytes, so an offset of 20 lands six bytes into the coded data.
                    const size_t data = find_marker(b, 0xDA) + 20;
                    b[data] = 0xFF;
                    b[data + 1] = 0xD9;
                    return b;
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"BadSamplePrecision", file_of([](const TempDir& dir) {
                    Bytes b = good_jpeg(dir);
                    // The byte after the marker and the two length bytes is the sample precision;
                    // baseline files allow only 8.
                    b[find_marker(b, 0xC0) + 4] = 7;
                    return b;
                }),
                IMJ_ERR_CORRUPT},
        BadCase{"ZeroWidth",
                file_of([](const TempDir& dir) { return with_size(good_jpeg(dir), 0, 48); }),
                IMJ_ERR_CORRUPT},
        BadCase{"HeaderClaims65000By65000",
                file_of([](const TempDir& dir) { return with_size(good_jpeg(dir), 65000, 65000); }),
                IMJ_ERR_TOO_LARGE},
        BadCase{"LargeHeaderWithLittleData",
                file_of([](const TempDir& dir) { return with_size(good_jpeg(dir), 20000, 4000); }),
                IMJ_ERR_CORRUPT},
        BadCase{"ProgressiveBeyondTheMemoryLimit", file_of([](const TempDir& dir) {
                    // That is 99 million pixels. A progressive picture's coefficients have to be
                    // kept for the whole picture until the last scan, so its size is refused here
                    // before the lack of data matters.
                    return with_size(good_jpeg(dir, true), 10000, 9900);
                }),
                IMJ_ERR_TOO_LARGE},
        BadCase{"ThousandsOfScans", file_of([](const TempDir& dir) {
                    // 3000 scans of 64 x 48 pixels are only about 9 million pixel visits, far less
                    // than ScanLimit's file asks for, so a limit on scans times pixels would not
                    // be enough to refuse this one.
                    return with_repeated_scans(good_jpeg(dir, true), 3000);
                }),
                IMJ_ERR_TOO_LARGE}),
    test_support::case_name);

using ScanLimit = ExpandTest;

TEST_F(ScanLimit, CountsTheScansOfALargePhotoTimesItsPixels)
{
    // 9 megapixels may have 222 scans; this file has its last scan repeated to 240.
    Picture flat{3000, 3000, Bytes(size_t(3000) * 3000 * 3, 128)};
    photo_making::JpegWriteOptions options;
    options.progressive = true;
    options.grey = true;
    write_photo(dir.path("large.jpg"), flat, options);
    // The 234 copies come on top of the file's own six scans. 222 scans of 9 million pixels make
    // 1,998 million pixel visits, 223 would make 2,007 million, and these 240 make 2,160 million.
    write_bytes(dir.path("p.imj"), with_repeated_scans(read_bytes(dir.path("large.jpg")), 234));
    const Outcome outcome = expand(dir.path("p.imj"), IMJ_DEPTH_GRAY | FLAGS);
    EXPECT_EQ(outcome.result, IMJ_ERR_TOO_LARGE);
    EXPECT_EQ(outcome.image, UNTOUCHED);
}

using Unreadable = ExpandTest;

TEST_F(Unreadable, FifoWithoutAWriterGivesAFailureAtOnce)
{
    // Asserted, because without the FIFO the decoder would meet a missing file and the test would
    // pass for the wrong reason. An ordinary blocking open for reading waits for a writer, and
    // none ever comes here.
    ASSERT_EQ(mkfifo(dir.path("p.imj").c_str(), 0600), 0);
    const Outcome outcome = expand(dir.path("p.imj"), IMJ_DEPTH_256 | FLAGS);
    EXPECT_TRUE(outcome.result == IMJ_ERR_OPEN || outcome.result == IMJ_ERR_NOT_JPEG)
        << outcome.result;
    EXPECT_EQ(outcome.image, UNTOUCHED);
}

TEST_F(Unreadable, FileWithoutReadPermissionCannotBeOpened)
{
    write_photo(dir.path("p.imj"), photo(16, 16));
    // As an ordinary user, since the superuser reads every file.
    test_support::as_unprivileged_user({dir.path(".")}, [&] {
        // Mode 0200 leaves only the owner's right to write, so the file exists and holds a good
        // photo but cannot be read.
        chmod(dir.path("p.imj").c_str(), 0200);
        const Outcome outcome = expand(dir.path("p.imj"), IMJ_DEPTH_256 | FLAGS);
        EXPECT_EQ(outcome.result, IMJ_ERR_OPEN);
        EXPECT_EQ(outcome.image, UNTOUCHED);
    });
}

struct OptionCase {
    const char* name;
    DWORD options;
};

void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnknownOptions : public ExpandTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(UnknownOptions, AreRefusedBeforeTheFileIsRead)
{
    // The photo is a good one, so the options alone can be the reason for the refusal.
    write_photo(dir.path("p.imj"), photo(16, 16));
    const Outcome outcome = expand(dir.path("p.imj"), GetParam().options);
    EXPECT_EQ(outcome.result, IMJ_ERR_OPTIONS);
    EXPECT_EQ(outcome.image, UNTOUCHED);
}

// The first three cases have a bad depth code, with and without valid flags. The last two join a
// valid depth to a bit that is not an option, so checking the depth alone would let them through.
INSTANTIATE_TEST_SUITE_P(Cases, UnknownOptions,
                         testing::Values(OptionCase{"DepthCode1", 1 | FLAGS},
                                         OptionCase{"DepthCode5", 5},
                                         OptionCase{"DepthCodeFFFF", 0xFFFF | FLAGS},
                                         OptionCase{"UnknownFlag", IMJ_DEPTH_256 | 0x00020000},
                                         OptionCase{"TopBit", IMJ_DEPTH_16 | 0x80000000}),
                         test_support::case_name);

using MissingArguments = ExpandTest;

TEST_F(MissingArguments, NoHandleVariableOrNoPathFail)
{
    write_photo(dir.path("p.imj"), photo(16, 16));
    // The path is good and the palette pointer may be null, which leaves the missing handle
    // variable as the only cause.
    EXPECT_EQ(wimjexp::expand_photo(dir.path("p.imj").c_str(), nullptr, nullptr,
                                    IMJ_DEPTH_256 | FLAGS, environment),
              IMJ_ERR_OPTIONS);
    HGLOBAL image = UNTOUCHED;
    EXPECT_EQ(wimjexp::expand_photo(nullptr, &image, nullptr, IMJ_DEPTH_256 | FLAGS, environment),
              IMJ_ERR_OPEN);
    EXPECT_EQ(image, UNTOUCHED);
}

using OutOfMemory = ExpandTest;

TEST_F(OutOfMemory, LeavesNothingAllocated)
{
    write_photo(dir.path("p.imj"), photo(64, 48));
    // Set after the photo is written and reset straight after the decode, before any check. The
    // setting lives outside the fixture, so leaving it on would reach later tests.
    kernel::global_memory::fail_after(0);
    const Outcome outcome = expand(dir.path("p.imj"), IMJ_DEPTH_256 | FLAGS);
    kernel::global_memory::fail_after(-1);
    EXPECT_EQ(outcome.result, IMJ_ERR_NO_MEMORY);
    EXPECT_EQ(outcome.image, UNTOUCHED);
    EXPECT_EQ(outcome.palette, (std::array<uint8_t, 1032>{}));
}

}  // namespace
}  // namespace wimjexp_test
