// EXIF payloads made from each format's own form, with every offset checked against the bytes.
#include "exif_payload.h"

#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace vornelix_photos {
namespace {

// Builds EXIF payloads and reads the orientation back out of them. exif_from_tiff is the common
// last step: the HEIF item and the structure written from two dates both pass through it, so what
// comes out is either empty or starts with the header and a TIFF byte-order mark. It checks only
// that start and copies the rest as it is. Offsets within the TIFF structure count from its own
// first byte, not from the "Exif" header before it.
constexpr uint8_t EXIF_HEADER[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint16_t TAG_ORIENTATION = 0x0112;
constexpr uint16_t TAG_DATE_TIME = 0x0132;
constexpr uint16_t TAG_EXIF_DIRECTORY = 0x8769;
constexpr uint16_t TAG_DATE_TIME_ORIGINAL = 0x9003;
constexpr uint16_t TYPE_ASCII = 2;
constexpr uint16_t TYPE_SHORT = 3;
constexpr uint16_t TYPE_LONG = 4;

bool starts_with(std::span<const uint8_t> bytes, std::span<const uint8_t> start)
{
    // The length is compared first, so that memcmp does not read past a shorter span.
    return bytes.size() >= start.size() &&
           std::memcmp(bytes.data(), start.data(), start.size()) == 0;
}

bool is_tiff_header(std::span<const uint8_t> bytes)
{
    // The number 42 is stored in the byte order that the two letters announce, low byte first for
    // "II" and high byte first for "MM".
    static constexpr uint8_t LITTLE[] = {'I', 'I', 42, 0};
    static constexpr uint8_t BIG[] = {'M', 'M', 0, 42};
    return starts_with(bytes, LITTLE) || starts_with(bytes, BIG);
}

// A little-endian TIFF structure written front to back.
class TiffWriter {
public:
    void u16(uint32_t value)
    {
        // Only the low 16 bits are written, low byte first: 0x8769 becomes 69 87.
        m_bytes.insert(m_bytes.end(), {uint8_t(value), uint8_t(value >> 8)});
    }
    void u32(uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    // An entry takes 2 + 2 + 4 + 4 = 12 bytes, the figure that exif_with_dates counts with when it
    // works out its offsets.
    void entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
    {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    }
    void text(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        // The closing zero is part of an ASCII value, which is why the entries give the text's
        // size plus 1 as their count.
        m_bytes.push_back(0);
    }
    uint32_t size() const { return uint32_t(m_bytes.size()); }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// A date of at most the EXIF form's length, so that a long text cannot grow the payload.
std::string_view date_text(const char* date)
{
    std::string_view text(date);
    // The view points into the caller's text without copying it, and a shorter text is kept whole.
    return text.substr(0, 19);
}

}  // namespace

std::vector<uint8_t> exif_from_tiff(std::span<const uint8_t> bytes)
{
    // An existing header is dropped here because one is put in front below; otherwise the payload
    // would carry two.
    if (starts_with(bytes, EXIF_HEADER)) bytes = bytes.subspan(sizeof EXIF_HEADER);
    if (!is_tiff_header(bytes)) return {};
    std::vector<uint8_t> payload(std::begin(EXIF_HEADER), std::end(EXIF_HEADER));
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    return payload;
}

std::vector<uint8_t> exif_from_heif_item(std::span<const uint8_t> item)
{
    if (item.size() < 4) return {};
    // An item that starts 00 00 00 06 and goes on with "Exif" and two zeros has its TIFF structure
    // at byte 4 + 6 = 10.
    const uint32_t offset = uint32_t(item[0]) << 24 | uint32_t(item[1]) << 16 |
                            uint32_t(item[2]) << 8 | uint32_t(item[3]);
    // Written as a subtraction because 4 + offset could wrap in 32 bits; the size check above
    // keeps the subtraction itself from wrapping. An offset equal to size - 4 leaves an empty
    // span, which exif_from_tiff answers with an empty payload.
    if (offset > item.size() - 4) return {};
    return exif_from_tiff(item.subspan(4 + offset));
}

std::vector<uint8_t> exif_with_dates(const char* date_time, const char* original)
{
    // The first directory at 8 holds up to two entries; the EXIF directory and the texts follow.
    const uint32_t first_entries = (date_time ? 1 : 0) + (original ? 1 : 0);
    // Header 8, entry count 2, 12 for each entry, and 4 for the offset of the next directory. With
    // two dates of 19 characters the EXIF directory is at 8 + 2 + 24 + 4 = 38, the texts start at
    // 38 + 18 = 56, and the second text is at 56 + 20 = 76. The writes below must keep exactly
    // this order and these sizes, or the offsets point at the wrong bytes.
    const uint32_t exif_directory = 8 + 2 + 12 * first_entries + 4;
    const uint32_t texts = exif_directory + (original ? 2 + 12 + 4 : 0);
    const std::string_view time_text = date_time ? date_text(date_time) : std::string_view();
    const std::string_view original_text = original ? date_text(original) : std::string_view();
    const uint32_t time_at = texts;
    const uint32_t original_at = texts + (date_time ? uint32_t(time_text.size()) + 1 : 0);

    TiffWriter tiff;
    tiff.u16('I' | 'I' << 8);
    tiff.u16(42);
    tiff.u32(8);
    tiff.u16(first_entries);
    // TIFF wants a directory's entries in ascending order of tag, so 0x0132 goes before 0x8769.
    if (date_time) tiff.entry(TAG_DATE_TIME, TYPE_ASCII, uint32_t(time_text.size()) + 1, time_at);
    if (original) tiff.entry(TAG_EXIF_DIRECTORY, TYPE_LONG, 1, exif_directory);
    // A next-directory offset of zero ends the chain of directories.
    tiff.u32(0);
    if (original) {
        tiff.u16(1);
        tiff.entry(TAG_DATE_TIME_ORIGINAL, TYPE_ASCII, uint32_t(original_text.size()) + 1,
                   original_at);
        tiff.u32(0);
    }
    if (date_time) tiff.text(time_text);
    if (original) tiff.text(original_text);
    const std::vector<uint8_t> bytes = tiff.take();
    return exif_from_tiff(bytes);
}

int exif_orientation(std::span<const uint8_t> exif)
{
    if (!starts_with(exif, EXIF_HEADER)) return 1;
    const std::span<const uint8_t> tiff = exif.subspan(sizeof EXIF_HEADER);
    // The offset of the first directory fills bytes 4 to 7, so a shorter structure has none to
    // follow.
    if (!is_tiff_header(tiff) || tiff.size() < 8) return 1;
    const bool little = tiff[0] == 'I';
    // Values are put together from single bytes, so neither the machine's byte order nor the
    // alignment of the payload matters.
    auto u16 = [&](size_t at) {
        return little ? uint16_t(tiff[at] | tiff[at + 1] << 8)
                      : uint16_t(tiff[at] << 8 | tiff[at + 1]);
    };
    auto u32 = [&](size_t at) {
        return little ? uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16
                      : uint32_t(u16(at)) << 16 | uint32_t(u16(at + 2));
    };
    const size_t directory = u32(4);
    if (directory > tiff.size() - 2) return 1;
    const size_t count = u16(directory);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        if (entry > tiff.size() - 12) return 1;
        if (u16(entry) != TAG_ORIENTATION) continue;
        // A SHORT sits in the first two bytes of the four-byte value field in either byte order: a
        // big-endian 6 is 00 06 00 00. The first Orientation entry decides; if its type or value
        // is wrong the answer is 1, and later entries are not looked at.
        const uint16_t value = u16(entry + 8);
        return u16(entry + 2) == TYPE_SHORT && value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace vornelix_photos
