// What a file of a photo library is, told by its content: the kinds of photos the tool takes
// (JPEG, PNG, HEIC/HEIF, AVIF, WebP, GIF, TIFF, BMP), a JPEG file that is not whole, and the
// files it skips and counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vornelix_photos {

// The kinds of photos come first, JPEG to BMP.
enum class FileKind {
    Jpeg,
    Png,
    Heif,
    Avif,
    Webp,
    Gif,
    Tiff,
    Bmp,
    TruncatedJpeg,
    CorruptJpeg,
    Unreadable,
    NotAPhoto,
};
inline constexpr size_t FILE_KIND_COUNT = size_t(FileKind::NotAPhoto) + 1;
inline constexpr size_t PHOTO_KIND_COUNT = size_t(FileKind::Bmp) + 1;

// The bytes kind_of_head needs to tell every kind.
inline constexpr size_t HEAD_SIZE = 16;

// The kind by the file's first bytes (fewer than HEAD_SIZE for a short file). A JPEG head says
// only that the file starts as one; whether it is whole is for the JPEG scan to tell.
FileKind kind_of_head(std::span<const uint8_t> head);

// "HEIC/HEIF", "truncated JPEG"...: the kind as a summary names it.
const char* kind_label(FileKind kind);

}  // namespace vornelix_photos
