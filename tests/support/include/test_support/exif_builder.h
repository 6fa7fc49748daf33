// EXIF payloads made for tests: "Exif\0\0" and a TIFF structure in either byte order, with the
// tags a test chooses in the first image directory and in the EXIF directory, and the faults
// that damaged or hostile files carry. The builder knows the layout on its own, apart from the
// reader it tests.
//   const Bytes payload = ExifBuilder(ExifBuilder::Order::Big)
//                             .short_tag(ExifBuilder::Directory::Image, 0x0112, 6)
//                             .text_tag(ExifBuilder::Directory::Exif, 0x9003, "2026:07:15
//                             14:30:05") .values_at(5000)  // the date's text said to lie past the
//                             end .payload();
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ExifBuilder {
public:
    enum class Order { Little, Big };
    // The first image directory (IFD0) and the EXIF directory, which IFD0 points to when it has
    // a tag or a fault.
    enum class Directory { Image, Exif };

    explicit ExifBuilder(Order order = Order::Little) : m_order(order) {}

    // A tag of type SHORT, LONG or ASCII (the text and a NUL).
    ExifBuilder& short_tag(Directory directory, uint16_t tag, uint16_t value);
    ExifBuilder& long_tag(Directory directory, uint16_t tag, uint32_t value);
    ExifBuilder& text_tag(Directory directory, uint16_t tag, const std::string& text);

    // Faults of the tag added last; the values written stay as they were. Its values said to
    // lie at an offset (also for values of 4 bytes or fewer, which the entry holds itself), its
    // count, or its type.
    ExifBuilder& values_at(uint32_t offset);
    ExifBuilder& count(uint32_t count);
    ExifBuilder& type(uint16_t type);

    // Faults of a directory: said to lie at an offset (in the TIFF header for the first, in the
    // pointer to it for the EXIF directory), or to hold another count of entries.
    ExifBuilder& directory_at(Directory directory, uint32_t offset);
    ExifBuilder& entry_count(Directory directory, uint16_t entries);

    std::vector<uint8_t> payload() const;
    // The payload as a JPEG file's APP1 segment: the marker, the length and the payload.
    std::vector<uint8_t> segment() const;

private:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        std::vector<uint8_t> values;  // in the payload's byte order
        std::optional<uint32_t> values_at;
    };
    struct Table {
        std::vector<Entry> entries;
        std::optional<uint32_t> at;
        std::optional<uint16_t> entry_count;
    };

    ExifBuilder& add(Directory directory, Entry entry);
    Entry& last();
    Table& table(Directory directory) { return m_tables[size_t(directory)]; }
    const Table& table(Directory directory) const { return m_tables[size_t(directory)]; }
    bool has_exif_directory() const;
    std::vector<Entry> image_entries(uint32_t exif_at) const;
    static size_t directory_size(const std::vector<Entry>& entries);
    void write_directory(std::vector<uint8_t>& tiff, const std::vector<Entry>& entries,
                         std::optional<uint16_t> entry_count) const;
    void put16(std::vector<uint8_t>& bytes, uint16_t value) const;
    void put32(std::vector<uint8_t>& bytes, uint32_t value) const;

    Order m_order;
    std::array<Table, 2> m_tables;
    std::optional<Directory> m_last;
};

}  // namespace test_support
