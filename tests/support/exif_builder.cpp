// The payload's layout: the TIFF header, the first image directory at offset 8 followed by the
// values too long for its entries, then the EXIF directory and its values. The pointer to the
// EXIF directory is the first directory's last entry.
#include "test_support/exif_builder.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace test_support {
namespace {

// The type numbers of the TIFF format: ASCII counts bytes, SHORT values of 2 bytes and LONG values
// of 4.
constexpr uint16_t TYPE_ASCII = 2;
constexpr uint16_t TYPE_SHORT = 3;
constexpr uint16_t TYPE_LONG = 4;
constexpr uint16_t EXIF_DIRECTORY_TAG = 0x8769;
// The byte order mark, the number 42 and the offset of the first directory: 2 + 2 + 4 bytes.
constexpr uint32_t TIFF_HEADER_SIZE = 8;
// An entry has four bytes for its value. Anything longer is stored behind the directory, and the
// field holds its offset instead.
constexpr size_t INLINE_VALUES_SIZE = 4;
// Stands in front of the TIFF header and is not counted in offsets, which start at the byte order
// mark.
constexpr uint8_t EXIF_HEADER[] = {'E', 'x', 'i', 'f', 0, 0};

// A head and a body in one new vector of their size: inserting the body behind a short vector
// makes g++ 12 at -O3 warn of a copy out of bounds that cannot happen.
std::vector<uint8_t> joined(std::span<const uint8_t> head, std::span<const uint8_t> body)
{
    std::vector<uint8_t> bytes(head.size() + body.size());
    std::copy(head.begin(), head.end(), bytes.begin());
    std::copy(body.begin(), body.end(), bytes.begin() + std::ptrdiff_t(head.size()));
    return bytes;
}

}  // namespace

ExifBuilder& ExifBuilder::short_tag(Directory directory, uint16_t tag, uint16_t value)
{
    Entry entry{tag, TYPE_SHORT, 1, {}, {}};
    // The value is encoded when the tag is added, in the builder's byte order, and takes two
    // bytes; write_directory pads the field to four.
    put16(entry.values, value);
    return add(directory, std::move(entry));
}

ExifBuilder& ExifBuilder::long_tag(Directory directory, uint16_t tag, uint32_t value)
{
    Entry entry{tag, TYPE_LONG, 1, {}, {}};
    put32(entry.values, value);
    return add(directory, std::move(entry));
}

ExifBuilder& ExifBuilder::text_tag(Directory directory, uint16_t tag, const std::string& text)
{
    // The count includes the terminating zero. "abc" makes 4 bytes and fits in the entry; "abcd"
    // makes 5 and is stored outside.
    Entry entry{tag, TYPE_ASCII, uint32_t(text.size() + 1), {text.begin(), text.end()}, {}};
    entry.values.push_back(0);
    return add(directory, std::move(entry));
}

// Changes the last added tag's offset field and nothing else: a long value is still stored in its
// usual place, while a short one is replaced by the offset. Throws std::logic_error if no tag was
// added yet.
ExifBuilder& ExifBuilder::values_at(uint32_t offset)
{
    last().values_at = offset;
    return *this;
}

// Changes the number that the entry declares; the stored bytes and the layout stay as they were.
ExifBuilder& ExifBuilder::count(uint32_t count)
{
    last().count = count;
    return *this;
}

ExifBuilder& ExifBuilder::type(uint16_t type)
{
    last().type = type;
    return *this;
}

// Changes where the directory is said to be, not where it is written. For the EXIF directory this
// also brings the pointer entry into being, even if the directory has no tags.
ExifBuilder& ExifBuilder::directory_at(Directory directory, uint32_t offset)
{
    table(directory).at = offset;
    return *this;
}

ExifBuilder& ExifBuilder::entry_count(Directory directory, uint16_t entries)
{
    table(directory).entry_count = entries;
    return *this;
}

std::vector<uint8_t> ExifBuilder::payload() const
{
    const uint8_t order = m_order == Order::Big ? 'M' : 'I';
    std::vector<uint8_t> tiff = {order, order};
    put16(tiff, 42);
    // Offset 8 unless directory_at gave another; the directory itself follows the header in either
    // case.
    put32(tiff, table(Directory::Image).at.value_or(TIFF_HEADER_SIZE));
    // The size of the first directory does not depend on the pointer's value, so 0 can stand in
    // while the offset is worked out. With one short tag and the pointer it is 2 + 24 + 4 = 30
    // bytes, which puts the EXIF directory at 38.
    const auto exif_at = uint32_t(TIFF_HEADER_SIZE + directory_size(image_entries(0)));
    write_directory(tiff, image_entries(table(Directory::Exif).at.value_or(exif_at)),
                    table(Directory::Image).entry_count);
    if (has_exif_directory())
        write_directory(tiff, table(Directory::Exif).entries, table(Directory::Exif).entry_count);
    return joined(EXIF_HEADER, tiff);
}

std::vector<uint8_t> ExifBuilder::segment() const
{
    const std::vector<uint8_t> bytes = payload();
    // A JPEG segment's length counts its own two bytes but not the marker, so the payload can have
    // at most 65533 bytes.
    const size_t length = bytes.size() + 2;
    if (length > 0xFFFF) throw std::length_error("an EXIF payload too long for a JPEG segment");
    // JPEG lengths have the high byte first, whatever byte order the payload uses.
    const uint8_t marker[] = {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)};
    return joined(marker, bytes);
}

ExifBuilder& ExifBuilder::add(Directory directory, Entry entry)
{
    table(directory).entries.push_back(std::move(entry));
    // Remembers the directory and not a pointer to the entry, which would dangle once the vector
    // grows.
    m_last = directory;
    return *this;
}

ExifBuilder::Entry& ExifBuilder::last()
{
    if (!m_last) throw std::logic_error("a tag's fault given before any tag");
    return table(*m_last).entries.back();
}

// A given offset or entry count is enough, so a test can point to an EXIF directory that has no
// tags.
bool ExifBuilder::has_exif_directory() const
{
    const Table& exif = table(Directory::Exif);
    return !exif.entries.empty() || exif.at || exif.entry_count;
}

std::vector<ExifBuilder::Entry> ExifBuilder::image_entries(uint32_t exif_at) const
{
    // A copy, so the pointer is not added to the builder's own table and payload can be called
    // again with the same result.
    std::vector<Entry> entries = table(Directory::Image).entries;
    if (has_exif_directory()) {
        Entry pointer{EXIF_DIRECTORY_TAG, TYPE_LONG, 1, {}, {}};
        put32(pointer.values, exif_at);
        entries.push_back(std::move(pointer));
    }
    return entries;
}

// The entry count, 12 bytes an entry, the offset of the next directory (none), and the values
// that do not fit in their entries.
size_t ExifBuilder::directory_size(const std::vector<Entry>& entries)
{
    // Has to agree with what write_directory writes, because payload takes the EXIF directory's
    // offset from it.
    size_t size = 2 + 12 * entries.size() + 4;
    for (const Entry& entry : entries)
        if (entry.values.size() > INLINE_VALUES_SIZE) size += entry.values.size();
    return size;
}

void ExifBuilder::write_directory(std::vector<uint8_t>& tiff, const std::vector<Entry>& entries,
                                  std::optional<uint16_t> entry_count) const
{
    // Where the long values will begin, worked out before anything is appended. It uses the real
    // number of entries even when entry_count declares another. One entry written at offset 8
    // gives 8 + 2 + 12 + 4 = 26.
    size_t outside_at = tiff.size() + 2 + 12 * entries.size() + 4;
    std::vector<uint8_t> outside;
    put16(tiff, entry_count.value_or(uint16_t(entries.size())));
    for (const Entry& entry : entries) {
        put16(tiff, entry.tag);
        put16(tiff, entry.type);
        put32(tiff, entry.count);
        if (entry.values.size() > INLINE_VALUES_SIZE) {
            put32(tiff, entry.values_at.value_or(uint32_t(outside_at + outside.size())));
            // Stored even when values_at gave a different offset, so that the positions of later
            // values and directories do not move.
            outside.insert(outside.end(), entry.values.begin(), entry.values.end());
        } else if (entry.values_at) {
            put32(tiff, *entry.values_at);
        } else {
            std::vector<uint8_t> field = entry.values;
            // Zeros go behind the value, so it stays at the front of the field: a short 1 with the
            // high byte first becomes 00 01 00 00.
            field.resize(INLINE_VALUES_SIZE, 0);
            tiff.insert(tiff.end(), field.begin(), field.end());
        }
    }
    put32(tiff, 0);
    tiff.insert(tiff.end(), outside.begin(), outside.end());
}

void ExifBuilder::put16(std::vector<uint8_t>& bytes, uint16_t value) const
{
    if (m_order == Order::Big)
        bytes.insert(bytes.end(), {uint8_t(value >> 8), uint8_t(value)});
    else
        bytes.insert(bytes.end(), {uint8_t(value), uint8_t(value >> 8)});
}

void ExifBuilder::put32(std::vector<uint8_t>& bytes, uint32_t value) const
{
    const bool big = m_order == Order::Big;
    // The byte order decides the order of the halves as well as of the bytes within them.
    // 0x12345678 becomes 12 34 56 78 with Order::Big and 78 56 34 12 otherwise.
    put16(bytes, uint16_t(big ? value >> 16 : value));
    put16(bytes, uint16_t(big ? value : value >> 16));
}

}  // namespace test_support
