// File kinds by their signatures.
#include "walk/photo_kind.h"

#include <cstring>
#include <string_view>

namespace vornelix_photos {
namespace {

struct Signature {
    size_t offset;
    std::string_view bytes;
    FileKind kind;
};

using namespace std::string_view_literals;

// ISO base media files (HEIF, AVIF) are told by their brand, behind "ftyp" at offset 4.
constexpr Signature SIGNATURES[] = {
    {0, "\xFF\xD8\xFF"sv, FileKind::Jpeg},
    {0, "\x89PNG\r\n\x1A\n"sv, FileKind::Png},
    {0, "GIF87a"sv, FileKind::Gif},
    {0, "GIF89a"sv, FileKind::Gif},
    {0, "II*\0"sv, FileKind::Tiff},
    {0, "MM\0*"sv, FileKind::Tiff},
    {0, "BM"sv, FileKind::Bmp},
    {4, "ftypheic"sv, FileKind::Heif},
    {4, "ftypheix"sv, FileKind::Heif},
    {4, "ftyphevc"sv, FileKind::Heif},
    {4, "ftyphevx"sv, FileKind::Heif},
    {4, "ftypheim"sv, FileKind::Heif},
    {4, "ftypheis"sv, FileKind::Heif},
    {4, "ftypmif1"sv, FileKind::Heif},
    {4, "ftypmsf1"sv, FileKind::Heif},
    {4, "ftypavif"sv, FileKind::Avif},
    {4, "ftypavis"sv, FileKind::Avif},
};

constexpr const char* LABELS[FILE_KIND_COUNT] = {
    "JPEG", "PNG", "HEIC/HEIF",      "AVIF",         "WebP",       "GIF",
    "TIFF", "BMP", "truncated JPEG", "corrupt JPEG", "unreadable", "not a photo",
};

bool has(std::span<const uint8_t> head, size_t offset, std::string_view bytes)
{
    return head.size() >= offset + bytes.size() &&
           std::memcmp(head.data() + offset, bytes.data(), bytes.size()) == 0;
}

}  // namespace

FileKind kind_of_head(std::span<const uint8_t> head)
{
    // WebP is a RIFF file whose form type, behind the length, is "WEBP".
    if (has(head, 0, "RIFF") && has(head, 8, "WEBP")) return FileKind::Webp;
    for (const Signature& signature : SIGNATURES) {
        if (has(head, signature.offset, signature.bytes)) return signature.kind;
    }
    return FileKind::NotAPhoto;
}

const char* kind_label(FileKind kind)
{
    return LABELS[size_t(kind)];
}

}  // namespace vornelix_photos
