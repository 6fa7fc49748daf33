// The TIFF structure of an EXIF payload: a header that gives the byte order and the offset of
// the first image directory, directories of 12-byte entries (tag, type, count, and the values
// themselves when they fit in 4 bytes, else their offset), offsets counted from the TIFF header.
#include "exif/exif_reader.h"

#include <cstring>
#include <iterator>

namespace exif {
namespace {

constexpr uint8_t EXIF_HEADER[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr size_t TIFF_HEADER_SIZE = 8;
constexpr uint16_t TIFF_MAGIC = 42;
constexpr size_t ENTRY_SIZE = 12;
constexpr size_t ENTRY_COUNT_SIZE = 2;
constexpr size_t INLINE_VALUES_SIZE = 4;
constexpr uint16_t EXIF_DIRECTORY_TAG = 0x8769;

constexpr uint16_t TYPE_ASCII = 2;
constexpr uint16_t TYPE_SHORT = 3;
constexpr uint16_t TYPE_LONG = 4;
constexpr uint16_t TYPE_IFD = 13;  // a directory's offset, as some writers type the pointer

// The bytes of one value of each TIFF type, by its number; 0 for a type number none defines,
// whose values cannot be found.
constexpr uint8_t TYPE_SIZES[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

uint64_t type_size(uint16_t type)
{
    return type < std::size(TYPE_SIZES) ? TYPE_SIZES[type] : 0;
}

}  // namespace

bool has_exif_header(std::span<const uint8_t> bytes)
{
    return bytes.size() >= sizeof EXIF_HEADER &&
           std::memcmp(bytes.data(), EXIF_HEADER, sizeof EXIF_HEADER) == 0;
}

ExifReader::ExifReader(std::span<const uint8_t> payload)
{
    if (!has_exif_header(payload)) return;
    const std::span<const uint8_t> tiff = payload.subspan(sizeof EXIF_HEADER);
    if (tiff.size() < TIFF_HEADER_SIZE) return;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        m_big_endian = true;
    else if (tiff[0] != 'I' || tiff[1] != 'I')
        return;
    m_tiff = tiff;
    if (u16(2) != TIFF_MAGIC) {
        m_tiff = {};
        return;
    }
    const size_t image = u32(4);
    if (holds(image, ENTRY_COUNT_SIZE)) m_image_directory = image;
    const auto pointer = find(Directory::Image, EXIF_DIRECTORY_TAG);
    if (pointer && (pointer->type == TYPE_LONG || pointer->type == TYPE_IFD)) {
        const size_t exif = u32(pointer->values);
        if (holds(exif, ENTRY_COUNT_SIZE)) m_exif_directory = exif;
    }
}

std::optional<uint16_t> ExifReader::short_value(Tag tag) const
{
    const auto entry = find(tag.directory, tag.number);
    if (!entry || entry->type != TYPE_SHORT) return std::nullopt;
    return u16(entry->values);
}

std::optional<std::string_view> ExifReader::text(Tag tag) const
{
    const auto entry = find(tag.directory, tag.number);
    if (!entry || entry->type != TYPE_ASCII) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(m_tiff.data() + entry->values),
                                entry->count);
    return text.substr(0, text.find('\0'));
}

// The entry of a tag that has at least one value, all of them inside the payload. The entries
// that lie inside are searched when the count says more than the payload holds.
std::optional<ExifReader::Entry> ExifReader::find(Directory directory, uint16_t number) const
{
    const auto start = directory_offset(directory);
    if (!start) return std::nullopt;
    const size_t entries = u16(*start);
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = *start + ENTRY_COUNT_SIZE + i * ENTRY_SIZE;
        if (!holds(at, ENTRY_SIZE)) return std::nullopt;
        if (u16(at) != number) continue;
        const Entry entry{u16(at + 2), u32(at + 4), at + 8};
        const uint64_t bytes = uint64_t(entry.count) * type_size(entry.type);
        if (bytes == 0) return std::nullopt;
        if (bytes <= INLINE_VALUES_SIZE) return entry;
        const size_t values = u32(at + 8);
        if (!holds(values, bytes)) return std::nullopt;
        return Entry{entry.type, entry.count, values};
    }
    return std::nullopt;
}

std::optional<size_t> ExifReader::directory_offset(Directory directory) const
{
    return directory == Directory::Image ? m_image_directory : m_exif_directory;
}

// Whether the TIFF structure holds `length` bytes from `offset`: in 64 bits, so that neither an
// offset near the top of 32 bits nor a count times a type's size can wrap round.
bool ExifReader::holds(uint64_t offset, uint64_t length) const
{
    return offset <= m_tiff.size() && length <= m_tiff.size() - offset;
}

uint16_t ExifReader::u16(size_t at) const
{
    return m_big_endian ? uint16_t(m_tiff[at] << 8 | m_tiff[at + 1])
                        : uint16_t(m_tiff[at + 1] << 8 | m_tiff[at]);
}

uint32_t ExifReader::u32(size_t at) const
{
    return m_big_endian ? uint32_t(u16(at)) << 16 | u16(at + 2)
                        : uint32_t(u16(at + 2)) << 16 | u16(at);
}

int orientation(std::span<const uint8_t> payload)
{
    const auto value = ExifReader(payload).short_value(ORIENTATION);
    return value && *value >= 1 && *value <= 8 ? *value : 1;
}

}  // namespace exif
