// The EXIF reader on payloads of both byte orders: the orientation and the two dates read, and
// every fault of a damaged payload taken as a missing tag, never read past the payload's end.
#include "exif/exif_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exif/exif_date.h"
#include "test_support/case_name.h"
#include "test_support/exif_builder.h"

namespace exif {
namespace {

using Bytes = std::vector<uint8_t>;
using test_support::ExifBuilder;
using Order = ExifBuilder::Order;
constexpr auto IMAGE = ExifBuilder::Directory::Image;
constexpr auto EXIF = ExifBuilder::Directory::Exif;

constexpr uint16_t IMAGE_WIDTH = 0x0100;
constexpr uint16_t MAKE = 0x010F;
constexpr const char* WRITTEN = "2024:01:02 03:04:05";
constexpr const char* TAKEN = "2023:06:07 08:09:10";

// A camera's payload: a few tags before and after the orientation, both dates, and a text
// after the EXIF directory's date.
ExifBuilder camera(Order order = Order::Little)
{
    // The second EXIF date differs from TAKEN by one second, so a reader that picked the
    // neighbouring entry would be caught. Orientation 6 differs from 1, the answer for a missing
    // tag, so finding it can be told from falling back.
    ExifBuilder exif(order);
    exif.long_tag(IMAGE, IMAGE_WIDTH, 4000)
        .text_tag(IMAGE, MAKE, "Maker")
        .short_tag(IMAGE, 0x0112, 6)
        .text_tag(IMAGE, 0x0132, WRITTEN)
        .text_tag(EXIF, 0x9003, TAKEN)
        .text_tag(EXIF, 0x9004, "2023:06:07 08:09:11");
    return exif;
}

// Takes its own copy, so the caller's payload stays whole. A size beyond the current one would pad
// with zeros instead of cutting.
Bytes cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// `at` has to lie inside the payload, as the index is not checked. The TIFF structure starts at
// byte 6, after the header: changing byte 6 spoils the byte order mark, and byte 8 holds the low
// byte of the number 42 in a little-endian payload, so 43 there is no longer TIFF.
Bytes with_byte(Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

// A payload and what must be read from it. An orientation of 1 stands for a tag that is missing or
// unusable as well as for a stored 1, while a missing text is an empty optional.
struct TagCase {
    const char* name;
    int orientation;
    std::optional<std::string> taken;    // DateTimeOriginal
    std::optional<std::string> written;  // DateTime
    Bytes payload;
};

constexpr std::nullopt_t NONE = std::nullopt;

void PrintTo(const TagCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExifTags : public testing::TestWithParam<TagCase> {};

// Reads all three tags from each payload, so a row also shows that a fault in one place leaves the
// others readable: with only the EXIF directory out of reach, the orientation and DateTime are
// still found.
TEST_P(ExifTags, AreReadWhereTheyLieWhole)
{
    const TagCase& c = GetParam();
    const ExifReader reader(c.payload);
    EXPECT_EQ(orientation(c.payload), c.orientation);
    EXPECT_EQ(reader.text(DATE_TIME_ORIGINAL), c.taken);
    EXPECT_EQ(reader.text(DATE_TIME), c.written);
}

// Apart from the payloads that are whole, each row damages one thing. Orientation 9 is just past
// the valid 1 to 8. A date is 19 characters and a NUL, 20 bytes, so a count of 21 claims one byte
// too many. Losing the first directory loses everything, because the EXIF directory is reached
// through it; losing the EXIF directory costs only the date taken.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ExifTags,
    testing::Values(
        TagCase{"LittleEndian", 6, TAKEN, WRITTEN, camera().payload()},
        TagCase{"BigEndian", 6, TAKEN, WRITTEN, camera(Order::Big).payload()},
        TagCase{"NoExifDirectory", 8, NONE, NONE,
                ExifBuilder(Order::Big).short_tag(IMAGE, 0x0112, 8).payload()},
        TagCase{"NoTags", 1, NONE, NONE, ExifBuilder().payload()},
        TagCase{"OrientationOutOfRange", 1, NONE, NONE,
                ExifBuilder().short_tag(IMAGE, 0x0112, 9).payload()},
        TagCase{"OrientationOfAnotherType", 1, NONE, NONE,
                ExifBuilder().long_tag(IMAGE, 0x0112, 6).payload()},
        TagCase{"OrientationWithoutAValue", 1, NONE, NONE,
                ExifBuilder().short_tag(IMAGE, 0x0112, 6).count(0).payload()},
        // A tag's place is its directory: the same tags in the other one are not the ones read.
        TagCase{"TagsInTheOtherDirectory", 1, NONE, NONE,
                ExifBuilder()
                    .short_tag(EXIF, 0x0112, 6)
                    .text_tag(IMAGE, 0x9003, TAKEN)
                    .text_tag(EXIF, 0x0132, WRITTEN)
                    .payload()},
        TagCase{"TextOfAnotherType", 1, NONE, NONE,
                ExifBuilder().text_tag(EXIF, 0x9003, TAKEN).type(7).payload()},
        TagCase{"TypeOfNoKnownSize", 1, NONE, NONE,
                ExifBuilder().short_tag(IMAGE, 0x0112, 6).type(99).payload()},
        TagCase{"FirstDirectoryPastTheEnd", 1, NONE, NONE,
                camera().directory_at(IMAGE, 4000).payload()},
        TagCase{"ExifDirectoryPastTheEnd", 6, NONE, WRITTEN,
                camera().directory_at(EXIF, 4000).payload()},
        TagCase{"ExifDirectoryAtTheTopOfAnOffset", 6, NONE, WRITTEN,
                camera().directory_at(EXIF, 0xFFFFFFFF).payload()},
        // The entries that the payload holds are read; the count's others are not there.
        TagCase{"MoreEntriesThanThePayloadHolds", 6, TAKEN, WRITTEN,
                camera().entry_count(IMAGE, 60000).entry_count(EXIF, 60000).payload()},
        TagCase{"TextAtABadOffset", 1, NONE, NONE,
                ExifBuilder().text_tag(EXIF, 0x9003, TAKEN).values_at(5000).payload()},
        TagCase{"TextRunningPastTheEnd", 1, NONE, NONE,
                ExifBuilder().text_tag(IMAGE, 0x0132, WRITTEN).count(21).payload()},
        TagCase{"CountPastTheEnd", 1, NONE, NONE,
                ExifBuilder().text_tag(EXIF, 0x9003, TAKEN).count(0xFFFFFFFF).payload()},
        // 0x80000001 values of 2 bytes wrap round to 2 bytes in 32 bits, which would fit in the
        // entry.
        TagCase{"CountWhoseSizeWrapsRound", 1, NONE, NONE,
                ExifBuilder().short_tag(IMAGE, 0x0112, 6).count(0x80000001).payload()},
        TagCase{"EntryCutOff", 1, NONE, NONE,
                cut(ExifBuilder().short_tag(IMAGE, 0x0112, 6).payload(), 24)},
        TagCase{"UnknownByteOrder", 1, NONE, NONE, with_byte(camera().payload(), 6, 'X')},
        TagCase{"NotTiff", 1, NONE, NONE, with_byte(camera().payload(), 8, 43)},
        TagCase{"HeaderOnly", 1, NONE, NONE, cut(camera().payload(), 10)},
        TagCase{"NotExif", 1, NONE, NONE, Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's'}},
        TagCase{"Empty", 1, NONE, NONE, Bytes{}}),
    test_support::case_name);

// Tries each length from 0 to one byte short of the whole, in both byte orders. How much survives
// depends on where the cut falls, so the test does not predict it: a value may be missing, but
// never half read or wrong.
TEST(ExifTags, OfACutPayloadAreWholeOrMissing)
{
    for (Order order : {Order::Little, Order::Big}) {
        const Bytes whole = camera(order).payload();
        for (size_t size = 0; size < whole.size(); ++size) {
            const Bytes payload = cut(whole, size);
            const ExifReader reader(payload);
            const int turned = orientation(payload);
            // 1 when the tag is lost, 6 when it is intact; anything else would come from bytes
            // that are not the tag's.
            EXPECT_TRUE(turned == 1 || turned == 6) << size;
            for (const auto& [tag, text] :
                 {std::pair{DATE_TIME, WRITTEN}, std::pair{DATE_TIME_ORIGINAL, TAKEN}}) {
                const auto read = reader.text(tag);
                // A text cut in the middle must be dropped, not returned short. The length is
                // printed to show which cut failed.
                EXPECT_TRUE(!read || *read == text) << size;
            }
        }
    }
}

// Exactly six bytes are enough, with nothing after them. Five are too few, and the sixth must be
// zero as well as the fifth.
TEST(ExifHeader, IsTheSixBytesBeforeTheTiffStructure)
{
    EXPECT_TRUE(has_exif_header(camera().payload()));
    EXPECT_TRUE(has_exif_header(Bytes{'E', 'x', 'i', 'f', 0, 0}));
    EXPECT_FALSE(has_exif_header(Bytes{'E', 'x', 'i', 'f', 0}));
    EXPECT_FALSE(has_exif_header(Bytes{'E', 'x', 'i', 'f', 0, 1, 'I', 'I'}));
}

// An empty `date` means that the text has to be refused as a whole, with no partly filled result.
struct DateCase {
    const char* name;
    const char* text;
    std::optional<DateTime> date;
};

void PrintTo(const DateCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExifDates : public testing::TestWithParam<DateCase> {};

// Each text is parsed directly and again from a payload that carries it, so both ways must agree,
// on refusals too.
TEST_P(ExifDates, AreReadFieldByField)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(parse_date(c.text), c.date);
    const Bytes payload = ExifBuilder().text_tag(EXIF, 0x9003, c.text).payload();
    EXPECT_EQ(date(ExifReader(payload), DATE_TIME_ORIGINAL), c.date);
    if (c.date) {
        // Formatting must give back the text's first DATE_LENGTH characters, so for "1999:12:31
        // 23:59:59.25" the subseconds are not expected to return.
        EXPECT_EQ(format_date(*c.date), std::string_view(c.text).substr(0, DATE_LENGTH));
    }
}

// The `{}` in the last place is an empty optional, not a DateTime of zeros. The refused texts
// cover a month and a day of 0, blanks, a month above 12, an hour above 23, dashes for colons, and
// a text that stops after the minutes, at 16 characters instead of 19.
INSTANTIATE_TEST_SUITE_P(Texts, ExifDates,
                         testing::Values(DateCase{"Whole", "2026:07:15 14:30:05",
                                                  DateTime{2026, 7, 15, 14, 30, 5}},
                                         DateCase{"WithSubseconds", "1999:12:31 23:59:59.25",
                                                  DateTime{1999, 12, 31, 23, 59, 59}},
                                         DateCase{"Unset", "0000:00:00 00:00:00", {}},
                                         DateCase{"Blank", "    :  :     :  :  ", {}},
                                         DateCase{"MonthThirteen", "2026:13:01 00:00:00", {}},
                                         DateCase{"HourTwentyFour", "2026:07:15 24:00:00", {}},
                                         DateCase{"OtherSeparators", "2026-07-15 14:30:05", {}},
                                         DateCase{"CutShort", "2026:07:15 14:30", {}}),
                         test_support::case_name);

}  // namespace
}  // namespace exif
