// The EXIF payload of a photo: "Exif\0\0" and a TIFF structure, as a JPEG file's APP1 segment
// holds it. Every read is checked against the payload's end before it is made: the offsets of
// the directories, their entry counts, each value's count times the size of its type and the
// offset it lies at. A part that lies outside is taken as missing and never read, so a damaged
// or hostile payload gives fewer tags, never a wrong read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace exif {

// The directories read: the first image directory (IFD0) and the EXIF directory it points to.
enum class Directory { Image, Exif };

struct Tag {
    Directory directory;
    uint16_t number;
};

inline constexpr Tag ORIENTATION{Directory::Image, 0x0112};
inline constexpr Tag DATE_TIME{Directory::Image, 0x0132};
inline constexpr Tag DATE_TIME_ORIGINAL{Directory::Exif, 0x9003};

// True when the bytes start with "Exif\0\0", as the payload of an APP1 segment that holds EXIF
// (other APP1 segments hold XMP and the like).
bool has_exif_header(std::span<const uint8_t> bytes);

// The payload's tags, read where they are asked for; the reader keeps a view of the payload,
// which must outlive it.
class ExifReader {
public:
    // A payload that is not EXIF, or whose TIFF header is damaged, reads as one without tags.
    explicit ExifReader(std::span<const uint8_t> payload);

    // The first value of a tag of type SHORT.
    std::optional<uint16_t> short_value(Tag tag) const;
    // The text of a tag of type ASCII, up to its first NUL; a view into the payload.
    std::optional<std::string_view> text(Tag tag) const;

private:
    // Where a tag's values lie in the TIFF structure, checked to lie inside it.
    struct Entry {
        uint16_t type;
        uint32_t count;
        size_t values;
    };

    std::optional<Entry> find(Directory directory, uint16_t number) const;
    std::optional<size_t> directory_offset(Directory directory) const;
    bool holds(uint64_t offset, uint64_t length) const;
    uint16_t u16(size_t at) const;
    uint32_t u32(size_t at) const;

    std::span<const uint8_t> m_tiff;  // empty when the payload is not EXIF
    bool m_big_endian = false;
    std::optional<size_t> m_image_directory;
    std::optional<size_t> m_exif_directory;
};

// The orientation (1 to 8) the payload gives; 1, upright, when it gives none or another number.
int orientation(std::span<const uint8_t> payload);

}  // namespace exif
