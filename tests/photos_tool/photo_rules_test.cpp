// The tool's rules that need no files: names, EXIF dates, kinds by content, the choice of at
// most 1000, the manifest's text, the report's lines, the usage text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "names/photo_choice.h"
#include "names/photo_date.h"
#include "names/photo_names.h"
#include "options.h"
#include "report.h"
#include "test_support/case_name.h"
#include "test_support/exif_builder.h"
#include "walk/photo_kind.h"
#include "writing/manifest.h"

namespace vornelix_photos {
namespace {

using Bytes = std::vector<uint8_t>;
using test_support::ExifBuilder;

// One date and the name it must give. A twin of 1 leaves no mark in the name, while 2 and above
// stand between the time and the year and month, as in "20260715-143005-2-2607.IMJ".
struct NameCase {
    const char* name;
    PhotoDate date;
    int twin;
    const char* expected;
};

class PhotoNames : public testing::TestWithParam<NameCase> {};

// The saver's label is "Photo - " and the name's third to sixth characters; its Calendar mode
// reads the four characters before ".IMJ". Both must be the year and month.
TEST_P(PhotoNames, CarryTheDateAndTheYearAndMonthWhereTheSaverLooks)
{
    const NameCase& c = GetParam();
    const std::string name = photo_name(c.date, c.twin);
    EXPECT_EQ(name, c.expected);
    char year_month[16];
    // The remainder by 100 drops the century, and both numbers are padded to two digits: July 2026
    // gives "2607", December 1999 gives "9912".
    std::snprintf(year_month, sizeof year_month, "%02d%02d", c.date.year % 100, c.date.month);
    EXPECT_EQ(name.substr(2, 4), year_month);
    // Counted from the end, since a twin number shifts everything behind the time: the last eight
    // characters are "2607.IMJ" whether the twin is 1, 2 or 12.
    EXPECT_EQ(name.substr(name.size() - 8, 4), year_month);
    EXPECT_LT(name.size(), 256u);
    EXPECT_TRUE(is_name_for(name, c.date));
    // The way back from name to date must drop the twin number, so every twin of one second gives
    // the same date again.
    EXPECT_EQ(date_of_name(name), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoNames,
    testing::Values(
        NameCase{"July2026", {2026, 7, 15, 14, 30, 5}, 1, "20260715-143005-2607.IMJ"},
        NameCase{
            "SecondOfTheSameSecond", {2026, 7, 15, 14, 30, 5}, 2, "20260715-143005-2-2607.IMJ"},
        NameCase{
            "TwelfthOfTheSameSecond", {2026, 7, 15, 14, 30, 5}, 12, "20260715-143005-12-2607.IMJ"},
        NameCase{"LastCentury", {1999, 12, 31, 23, 59, 59}, 1, "19991231-235959-9912.IMJ"}),
    test_support::case_name);

// This plain test can share its suite name with the parameterized one, because GoogleTest
// registers that one under its prefix, as Cases/PhotoNames.
TEST(PhotoNames, AreKnownOnlyForTheirOwnDate)
{
    const PhotoDate date{2026, 7, 15, 14, 30, 5};
    // Three near misses: a time one second off, a twin that is no number, and a twin with a
    // leading zero, which is not how a twin is written.
    EXPECT_FALSE(is_name_for("20260715-143006-2607.IMJ", date));
    EXPECT_FALSE(is_name_for("20260715-143005-x-2607.IMJ", date));
    EXPECT_FALSE(is_name_for("20260715-143005-01-2607.IMJ", date));
    // A name that only looks like one carries no date.
    for (const char* name : {"20260715-143005-2608.IMJ", "2026071-143005-2607.IMJ",
                             "20260715-143005-2607.JPG", "+2026715-143005-2607.IMJ", "2026"})
        EXPECT_EQ(date_of_name(name), std::nullopt) << name;
    // With the plain name taken, the next free one is that of twin 2; there is no name with a 1 in
    // it.
    EXPECT_EQ(free_name(date, {"20260715-143005-2607.IMJ"}), "20260715-143005-2-2607.IMJ");
}

// An EXIF payload with DateTime in the first directory and DateTimeOriginal in the EXIF
// directory, each given or left out; without DateTimeOriginal, the pointer to the EXIF directory
// points past the payload's end.
Bytes exif(ExifBuilder::Order order, const char* date_time, const char* original)
{
    ExifBuilder exif(order);
    if (date_time) exif.text_tag(ExifBuilder::Directory::Image, 0x0132, date_time);
    // The branch without an original date leaves a pointer that leads nowhere, so each call below
    // that passes nullptr for it also checks that a bad pointer neither stops the reader nor costs
    // it the DateTime.
    if (original)
        exif.text_tag(ExifBuilder::Directory::Exif, 0x9003, original);
    else
        exif.directory_at(ExifBuilder::Directory::Exif, 500);
    return exif.payload();
}

// Each case runs in both byte orders, since an EXIF payload may be written in either and its tags,
// offsets and counts must be read accordingly.
TEST(PhotoDates, PreferTheOriginalThenTheDateTime)
{
    for (ExifBuilder::Order order : {ExifBuilder::Order::Little, ExifBuilder::Order::Big}) {
        EXPECT_EQ(exif_date(exif(order, "2024:01:02 03:04:05", "2023:06:07 08:09:10")),
                  (PhotoDate{2023, 6, 7, 8, 9, 10}));
        EXPECT_EQ(exif_date(exif(order, "2024:01:02 03:04:05", nullptr)),
                  (PhotoDate{2024, 1, 2, 3, 4, 5}));
        // An original date that is present but all zeros is no date: it must give way to the
        // DateTime instead of being returned or ending the search.
        EXPECT_EQ(exif_date(exif(order, "2024:01:02 03:04:05", "0000:00:00 00:00:00")),
                  (PhotoDate{2024, 1, 2, 3, 4, 5}));
        EXPECT_EQ(exif_date(exif(order, nullptr, "2023:06:07 08:09:10")),
                  (PhotoDate{2023, 6, 7, 8, 9, 10}));
        // Blanks between the colons are how a date can be present yet unset. With nothing else to
        // fall back on, the result is empty.
        EXPECT_FALSE(exif_date(exif(order, "    :  :     :  :  ", nullptr)));
        EXPECT_FALSE(exif_date(exif(order, nullptr, nullptr)));
    }
}

TEST(PhotoDates, NeverReadPastTheSegment)
{
    const Bytes whole =
        exif(ExifBuilder::Order::Little, "2024:01:02 03:04:05", "2023:06:07 08:09:10");
    // Every length from nothing to one byte short of the whole is tried, so the cut falls once
    // inside each header, directory entry and date string.
    for (size_t size = 0; size < whole.size(); ++size) {
        // The cut is a vector of its own, not a shorter view of the whole payload. A read past its
        // end therefore leaves the vector's elements, where a memory checker can notice it,
        // instead of finding the rest of the payload.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        // A cut payload gives no date or one of the two it holds, and reads nothing past it.
        const auto date = exif_date(cut);
        // No date is demanded at any length, because a cut may take away the directory or the
        // text. What is ruled out is a third date, pieced together from half a string.
        if (date) {
            EXPECT_TRUE(*date == (PhotoDate{2024, 1, 2, 3, 4, 5}) ||
                        *date == (PhotoDate{2023, 6, 7, 8, 9, 10}))
                << size;
        }
    }
}

// The head is a std::string and not a character pointer, because many heads hold zero bytes and
// need their length kept with them.
struct KindCase {
    const char* name;
    std::string head;
    FileKind kind;
};

class FileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AreToldByContent)
{
    const std::string& head = GetParam().head;
    EXPECT_EQ(kind_of_head({reinterpret_cast<const uint8_t*>(head.data()), head.size()}),
              GetParam().kind);
}

using namespace std::string_literals;
// The s suffix takes each literal at its full length, where a plain character pointer would end at
// the first zero byte. The "ftyp" heads are written in two pieces because a hex escape takes in
// every hex digit that follows: "\x18f" would be read as one escape. Wave and Webp share their
// first eight bytes, so only the name behind them tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileKinds,
    testing::Values(KindCase{"Jpeg", "\xFF\xD8\xFF\xE0"s, FileKind::Jpeg},
                    KindCase{"Png", "\x89PNG\r\n\x1A\n\0\0"s, FileKind::Png},
                    KindCase{"Heic",
                             "\0\0\0\x18"
                             "ftypheic\0\0"s,
                             FileKind::Heif},
                    KindCase{"Heif",
                             "\0\0\0\x18"
                             "ftypmif1\0\0"s,
                             FileKind::Heif},
                    KindCase{"Avif",
                             "\0\0\0\x18"
                             "ftypavif\0\0"s,
                             FileKind::Avif},
                    KindCase{"Webp", "RIFF\x10\0\0\0WEBPVP8 "s, FileKind::Webp},
                    KindCase{"Gif", "GIF89a\x01\0"s, FileKind::Gif},
                    KindCase{"TiffLittle", "II*\0\x08\0\0\0"s, FileKind::Tiff},
                    KindCase{"TiffBig", "MM\0*\0\0\0\x08"s, FileKind::Tiff},
                    KindCase{"Bmp", "BM\x36\0\0\0"s, FileKind::Bmp},
                    KindCase{"Wave", "RIFF\x10\0\0\0WAVEfmt "s, FileKind::NotAPhoto},
                    KindCase{"Text", "hello"s, FileKind::NotAPhoto},
                    KindCase{"Empty", ""s, FileKind::NotAPhoto}),
    test_support::case_name);

// Photos of 2024 and 2025, one a day from the 1st to the 28th of every month: 672 photos.
std::vector<PhotoDate> two_years()
{
    // The dates come out oldest first, and the tests below rely on it: a higher index is a newer
    // photo, and month m, counted from 0, holds the indices 28m to 28m + 27.
    std::vector<PhotoDate> dates;
    for (int year : {2024, 2025})
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; ++day) dates.push_back({year, month, day, 12, 0, 0});
    return dates;
}

// Turns chosen indices back into the distinct months they cover. The year is part of the key, so
// January 2024 and January 2025 count as two.
std::set<std::pair<int, int>> months_of(const std::vector<PhotoDate>& dates,
                                        const std::vector<size_t>& chosen)
{
    std::set<std::pair<int, int>> months;
    for (size_t i : chosen) months.insert({dates[i].year, dates[i].month});
    return months;
}

TEST(PhotoChoice, TakesTheNewestAndKeepsAPhotoOfEveryMonth)
{
    const std::vector<PhotoDate> dates = two_years();
    // Default options must keep all 672 photos, so thinning out starts only above the limit.
    EXPECT_EQ(choose_photos(dates, {}).size(), dates.size());
    for (bool shuffle : {false, true}) {
        const std::vector<size_t> chosen = choose_photos(dates, {100, shuffle, 7});
        ASSERT_EQ(chosen.size(), 100u);
        EXPECT_EQ(months_of(dates, chosen).size(), 24u) << shuffle;
        // The indices come back in ascending order even for a random choice; the set_difference
        // further down depends on that.
        EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
        if (!shuffle) {
            // The 24 months' newest photos, then the 76 newest of the rest.
            EXPECT_EQ(chosen.back(), dates.size() - 1);
            // 672 - 76 is 596. The months' newest photos are 27, 55 and so on to 671, and the 76
            // newest others reach back to 593. So the first 21 places hold the newest photos of
            // the 21 oldest months, the last 79 run unbroken from 593 to 671, and place 24 holds
            // 596.
            EXPECT_EQ(chosen[24], dates.size() - 76);
        }
    }
}

// With 24 months and 3 places the rule of one photo for each month cannot be met, so the newest
// months win: October to December 2025.
TEST(PhotoChoice, KeepsTheNewestMonthsWhenThereAreMoreMonthsThanPhotos)
{
    const std::vector<PhotoDate> dates = two_years();
    const std::vector<size_t> chosen = choose_photos(dates, {3, false, 0});
    EXPECT_EQ(months_of(dates, chosen),
              (std::set<std::pair<int, int>>{{2025, 10}, {2025, 11}, {2025, 12}}));
}

TEST(PhotoChoice, AtRandomIsRepeatableByItsSeed)
{
    const std::vector<PhotoDate> dates = two_years();
    EXPECT_EQ(choose_photos(dates, {50, true, 1}), choose_photos(dates, {50, true, 1}));
    EXPECT_NE(choose_photos(dates, {50, true, 1}), choose_photos(dates, {50, true, 2}));
}

// A photo found damaged when it is converted is left out: its place goes to the next photo of
// the order, its month's place to another photo of the month, and no other photo changes.
TEST(PhotoChoice, LeavingAPhotoOutChangesOnlyItsOwnPlace)
{
    std::vector<PhotoDate> dates = two_years();
    dates.push_back({2026, 1, 1, 0, 0, 0});  // the only photo of its month
    for (bool shuffle : {false, true}) {
        ChoiceOptions rules{100, shuffle, 7};
        const std::vector<size_t> before = choose_photos(dates, rules);
        // Two kinds of place are tried. Unshuffled, before[30] is photo 603, an ordinary one, and
        // 593 moves in for it. The last index is the lone photo of January 2026, so its month goes
        // empty and the place passes to the general order.
        for (size_t left_out : {before[30], dates.size() - 1}) {
            // Assigned and not added to, so each photo is left out alone and compared with the
            // same first choice.
            rules.left_out = {left_out};
            const std::vector<size_t> after = choose_photos(dates, rules);
            std::vector<size_t> gone;
            std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                                std::back_inserter(gone));
            // One photo gone and still 100 chosen means that exactly one other came in, so no
            // further photo was swapped.
            EXPECT_EQ(gone, std::vector<size_t>{left_out}) << shuffle;
            EXPECT_EQ(after.size(), 100u);
        }
    }
}

TEST(Manifest, ReadsBackWhatItWritesAndDropsLinesItCannotRead)
{
    // The paths hold spaces and tabs on purpose, although tabs also separate the fields of a line,
    // and one number is negative. All must survive being written and read back, as must a seen
    // file without a date.
    const Manifest manifest = {
        {
            {"20260715-143005-2607.IMJ", Made::Link, 1964, 17, "/photos/a b/one.jpg"},
            {"20260715-143005-2-2607.IMJ", Made::Converted, 10, -3, "/photos/tab\there.png"},
            {"20250101-000000-2501.IMJ", Made::Copy, 5, 6, "/mnt/card/x.JPG"},
        },
        {
            {"/photos/a b/one.jpg", 1964, 17, PhotoDate{2026, 7, 15, 14, 30, 5}},
            {"/photos/no date\there.jpg", 7, 8, std::nullopt},
        },
    };
    const std::string text = format_manifest(manifest);
    EXPECT_EQ(parse_manifest(text), manifest);
    // Each line fails in a place of its own: a name that leads out of the folder, an unknown way
    // of making, a thirteenth month, a relative path, and a letter where a number belongs.
    const std::string unreadable =
        "../escape.IMJ\tlink\t1\t1\t/x\nA.IMJ\tmoved\t1\t1\t/x\n"
        ".seen\t1\t1\t2026:13:01 00:00:00\t/x\n.seen\t1\t1\t-\trelative\n.seen\tx\t1\t-\t/x\n";
    // Behind good lines the bad ones are dropped one by one, and the rest of the manifest stays
    // intact.
    EXPECT_EQ(parse_manifest(text + unreadable), manifest);
    // Text that is no manifest gives no result at all, which a caller can tell from a manifest
    // that lists nothing.
    EXPECT_FALSE(parse_manifest("some other file\n"));
    EXPECT_FALSE(parse_manifest(""));
}

// The lines are compared whole and in order, so a line that should have been left out fails a case
// just as a wrong one does.
struct ReportCase {
    const char* name;
    RunReport report;
    std::vector<std::string> lines;
};

RunReport dry_random_run()
{
    RunReport report;
    report.kinds[size_t(FileKind::Jpeg)].taken = 3;
    report.folders = 2;
    report.chosen = 2;
    report.dry_run = true;
    report.shuffle = true;
    // This seed does not fit in 32 bits, so a report that narrowed it would print another number,
    // and the choice could not be repeated from it.
    report.untold_seed = 12345678901234ULL;
    report.chosen_dates = {{2025, 12, 24, 18, 0, 0}, {2026, 3, 1, 9, 0, 0}};
    report.folder = "/home/u/photos";
    return report;
}

// A second run: photos of every fate, photos of folders that cannot be read now kept, files
// known from the first.
RunReport second_run()
{
    RunReport report;
    // The counts are taken first, then damaged. Over all kinds they add up to the 1060 photos
    // reported as found: 813 JPEG, 1 PNG, 242 HEIF, 3 AVIF and 1 BMP. Files that are not photos
    // and unreadable ones are told apart from that sum.
    report.kinds[size_t(FileKind::Jpeg)] = {812, 1, 0};
    report.kinds[size_t(FileKind::Png)].taken = 1;
    report.kinds[size_t(FileKind::Heif)] = {240, 2, 0};
    report.kinds[size_t(FileKind::Avif)].no_decoder = 3;
    report.kinds[size_t(FileKind::Bmp)].damaged = 1;
    report.not_photos = 2;
    report.unreadable = 1;
    report.folders = 6;
    report.kept = 12;
    report.chosen = 17;
    report.made = 1;
    report.removed = 2;
    report.converted = 1;
    report.known = 4;
    // The calendar is built from these dates alone, not from the count of 17. They are out of
    // order, with January last, so the months must be counted whatever the order.
    report.chosen_dates = {{2026, 7, 15, 14, 30, 5}, {2026, 7, 16, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}};
    report.folder = "/home/u/photos";
    return report;
}

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunReports : public testing::TestWithParam<ReportCase> {};

TEST_P(RunReports, TellWhatWasFoundTakenAndMade)
{
    EXPECT_EQ(report_lines(GetParam().report), GetParam().lines);
}

// Counts of zero leave no trace: the dry run has no line for skipped, kept or known files. The
// calendar has one line for each year with a chosen photo, and a month without one shows as dots.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunReports,
    testing::Values(
        ReportCase{"DryAtRandom",
                   dry_random_run(),
                   {"found 3 photos in 2 folders", "  JPEG: 3 taken",
                    "would choose 2 at random (--seed 12345678901234 repeats this choice)",
                    "calendar 2025: ... ... ... ... ... ... ... ... ... ... ... Dec 1",
                    "calendar 2026: ... ... Mar 1 ... ... ... ... ... ... ... ... ...",
                    "photo folder: /home/u/photos"}},
        ReportCase{"Second",
                   second_run(),
                   {"found 1060 photos in 6 folders", "  JPEG: 812 taken, 1 skipped (damaged)",
                    "  PNG: 1 taken", "  HEIC/HEIF: 240 taken, 2 skipped (damaged)",
                    "  AVIF: 3 skipped (no decoder on this machine)", "  BMP: 1 skipped (damaged)",
                    "skipped 2 not a photo, 1 unreadable",
                    "kept 12 photos made from folders and files that cannot be read now",
                    "chosen 17: 1 made, 2 removed, 1 converted",
                    "4 JPEG files as the last run saw them, not read again",
                    "calendar 2026: Jan 1 ... ... ... ... ... Jul 2 ... ... ... ... ...",
                    "photo folder: /home/u/photos"}}),
    test_support::case_name);

TEST(Usage, NamesEveryKindAndTheDecodersThisMachineLacks)
{
    // The missing decoders are passed in, so both endings of the text can be checked on any
    // machine, whatever it can decode itself.
    const std::string text = usage({"HEIC/HEIF (HEVC)", "AVIF (AV1)"});
    EXPECT_NE(text.find("PNG, HEIC/HEIF, AVIF,\nWebP, TIFF, GIF and BMP files are converted"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(
        "This machine has no decoder for HEIC/HEIF (HEVC), AVIF (AV1): those photos are counted "
        "and skipped.\n"))
        << text;
    EXPECT_TRUE(usage({}).ends_with("This machine decodes HEIC/HEIF and AVIF photos.\n"));
}

}  // namespace
}  // namespace vornelix_photos
