// EXIF dates read from a TIFF structure with strict bounds; only the two date tags and the
// pointer to the EXIF directory are looked at.
#include "photo_date.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vornelix_photos {
namespace {

constexpr uint16_t TAG_DATE_TIME = 0x0132;
constexpr uint16_t TAG_EXIF_DIRECTORY = 0x8769;
constexpr uint16_t TAG_DATE_TIME_ORIGINAL = 0x9003;
constexpr uint16_t TYPE_ASCII = 2;
constexpr size_t EXIF_HEADER = 6;  // "Exif\0\0"
// A directory entry is a tag (2 bytes), a type (2), a count (4) and a value or its offset (4); the
// +2, +4 and +8 below follow from this.
constexpr size_t ENTRY_SIZE = 12;

// The TIFF structure behind the EXIF header, in its byte order.
class Tiff {
public:
    // Keeps a view and copies nothing, so the bytes must outlive this object.
    explicit Tiff(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // Has to succeed before any other read: it settles the byte order that u16() and u32() use and
    // makes sure of the 8 header bytes, the last four of which hold the first directory's offset.
    bool read_order()
    {
        if (m_bytes.size() < 8) return false;
        if (m_bytes[0] == 'I' && m_bytes[1] == 'I')
            m_little = true;
        else if (m_bytes[0] == 'M' && m_bytes[1] == 'M')
            m_little = false;
        else
            return false;
        return u16(2) == 42;
    }
    bool holds(size_t offset, size_t length) const
    {
        // Subtracts instead of adding, so a huge offset cannot wrap round. With 100 bytes, offset
        // 90 and length 12, 12 is compared with the 10 left and refused. The first test keeps the
        // subtraction from going below zero.
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    // Does no bounds check; the caller must have asked holds() or read_order() first. The bytes 34
    // 12 give 0x1234 in little-endian order and 0x3412 in big-endian.
    uint16_t u16(size_t at) const
    {
        return m_little ? uint16_t(m_bytes[at] | m_bytes[at + 1] << 8)
                        : uint16_t(m_bytes[at] << 8 | m_bytes[at + 1]);
    }
    uint32_t u32(size_t at) const
    {
        return m_little ? uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16
                        : uint32_t(u16(at)) << 16 | uint32_t(u16(at + 2));
    }
    std::string_view text(size_t offset, size_t length) const
    {
        return {reinterpret_cast<const char*>(m_bytes.data() + offset), length};
    }

    // The offset of the entry of a tag in the directory at `directory`, if it has one.
    std::optional<size_t> find(size_t directory, uint16_t tag) const
    {
        if (!holds(directory, 2)) return std::nullopt;
        // The count comes from the file and may claim more entries than there are, so each entry
        // is checked before it is read. With the directory at 8, the entries lie at 10, 22, 34 and
        // so on.
        const size_t count = u16(directory);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = directory + 2 + i * ENTRY_SIZE;
            if (!holds(entry, ENTRY_SIZE)) return std::nullopt;
            if (u16(entry) == tag) return entry;
        }
        return std::nullopt;
    }

    // A date tag of the directory: ASCII of at least 19 characters, held behind an offset.
    std::optional<PhotoDate> date(size_t directory, uint16_t tag) const
    {
        const auto entry = find(directory, tag);
        // These reads need no check of their own, because find() returns only entries that lie
        // wholly inside the bytes.
        if (!entry || u16(*entry + 2) != TYPE_ASCII || u32(*entry + 4) < EXIF_DATE_LENGTH)
            return std::nullopt;
        // Nineteen characters do not fit the entry's four value bytes, so those hold an offset,
        // counted from the start of the TIFF structure.
        const size_t value = u32(*entry + 8);
        if (!holds(value, EXIF_DATE_LENGTH)) return std::nullopt;
        return parse_exif_date(text(value, EXIF_DATE_LENGTH));
    }

private:
    std::span<const uint8_t> m_bytes;
    bool m_little = true;
};

// Reads text without a length check, so the caller must make sure that at + count lies inside it.
// A blank or a sign gives nothing.
std::optional<int> digits(std::string_view text, size_t at, size_t count)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// One number of the date text: where its digits stand, which member takes it and the range it must
// lie in.
struct Field {
    size_t at;
    size_t count;
    int PhotoDate::*member;
    int low;
    int high;
};

// The last field ends at 17 + 2 = 19, the length parse_exif_date() has checked. The lowest year is
// 1000, so a date of all zeros is refused and not taken for a real one.
constexpr Field FIELDS[] = {
    {0, 4, &PhotoDate::year, 1000, 9999}, {5, 2, &PhotoDate::month, 1, 12},
    {8, 2, &PhotoDate::day, 1, 31},       {11, 2, &PhotoDate::hour, 0, 23},
    {14, 2, &PhotoDate::minute, 0, 59},   {17, 2, &PhotoDate::second, 0, 59},
};

}  // namespace

std::optional<PhotoDate> parse_exif_date(std::string_view text)
{
    // The length is tested first, since the separators are then read by position. Text behind the
    // first 19 characters is ignored; a caller that minds, as the manifest reader does, checks the
    // size itself.
    if (text.size() < EXIF_DATE_LENGTH || text[4] != ':' || text[7] != ':' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    PhotoDate date;
    for (const Field& field : FIELDS) {
        const auto value = digits(text, field.at, field.count);
        if (!value || *value < field.low || *value > field.high) return std::nullopt;
        date.*field.member = *value;
    }
    return date;
}

std::string format_exif_date(const PhotoDate& date)
{
    // An int takes at most 11 characters with its sign: 6 * 11 + 5 separators + the final zero =
    // 72.
    char text[72];  // room for six numbers of any size
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, date.hour, date.minute, date.second);
    return text;
}

// The original date is preferred; the first directory's own date tag is used when the EXIF
// directory, its tag or a readable date in it is missing.
std::optional<PhotoDate> exif_date(std::span<const uint8_t> exif)
{
    if (exif.size() < EXIF_HEADER || std::memcmp(exif.data(), "Exif\0\0", EXIF_HEADER) != 0)
        return std::nullopt;
    // The header is cut off because the offsets in the structure count from the byte behind it.
    Tiff tiff(exif.subspan(EXIF_HEADER));
    if (!tiff.read_order()) return std::nullopt;
    const size_t first = tiff.u32(4);
    if (const auto pointer = tiff.find(first, TAG_EXIF_DIRECTORY)) {
        // The pointer's value is taken from the file unchecked; find() tests it with holds()
        // before it reads there.
        if (const auto original = tiff.date(tiff.u32(*pointer + 8), TAG_DATE_TIME_ORIGINAL))
            return original;
    }
    return tiff.date(first, TAG_DATE_TIME);
}

PhotoDate local_date(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    // tm counts years from 1900 and months from 0, so 126 and 6 mean July 2026. A leap second of
    // 60 is lowered to 59, the highest that parse_exif_date() accepts.
    return PhotoDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace vornelix_photos
