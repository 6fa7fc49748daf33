// The conversion: the kind's reader, then the project's JPEG writer.
#include "convert_to_jpeg.h"

#include <new>
#include <utility>

#include "decode_photo.h"
#include "jpeg_writer.h"

namespace vornelix_photos {

// Turns one photo file into a JPEG file. The kind picks a reader, the reader fills a DecodedPhoto,
// its pixels go to the JPEG writer, and its size and EXIF payload go back to the caller in
// ConvertedPhoto. The dating path, photo_exif, is separate and decodes nothing. Kinds are told
// apart in each function by hand, so a new kind has to be considered in all of them.
bool is_convertible(FileKind kind)
{
    switch (kind) {
        case FileKind::Png:
        case FileKind::Heif:
        case FileKind::Avif:
        case FileKind::Webp:
        case FileKind::Tiff:
        case FileKind::Gif:
        case FileKind::Bmp:
            return true;
        default:
            return false;
    }
}

bool decodes_here(FileKind kind, const std::string& path)
{
    // Only HEIF and AVIF depend on a codec that may be absent; for the other kinds the test ends
    // before the file is opened. Kinds that are not converted also give true, so this does not
    // replace is_convertible.
    return (kind != FileKind::Heif && kind != FileKind::Avif) || heif_decoder_here(path);
}

std::string decode_photo(FileKind kind, const std::string& path, unsigned long long largest_pixels,
                         DecodedPhoto& photo)
{
    switch (kind) {
        case FileKind::Png:
            return read_png(path, largest_pixels, photo);
        case FileKind::Heif:
        case FileKind::Avif:
            return read_heif(path, largest_pixels, photo);
        case FileKind::Webp:
            return read_webp(path, largest_pixels, photo);
        case FileKind::Tiff:
            return read_tiff(path, largest_pixels, photo);
        case FileKind::Gif:
            return read_gif(path, largest_pixels, photo);
        case FileKind::Bmp:
            return read_bmp(path, largest_pixels, photo);
        default:
            return "not a kind of photo that is converted";
    }
}

std::string convert_to_jpeg(FileKind kind, const std::string& from, const std::string& to,
                            ConvertedPhoto& info)
{
    // Cleared first, so that an info reused from an earlier photo cannot make a decoding failure
    // look like a fault of the folder.
    info.unwritten = false;
    DecodedPhoto photo;
    // The pixels alone can take 300 MB (100 million pixels of 3 bytes), so running out of memory
    // becomes a reason for this one photo.
    try {
        const std::string problem = decode_photo(kind, from, LARGEST_PIXELS, photo);
        if (!problem.empty()) return problem;
    } catch (const std::bad_alloc&) {
        return "too large for the memory free to convert it";
    }
    photo_making::JpegWriteOptions options;
    options.quality = CONVERTED_QUALITY;
    if (!photo_making::WriteJpegFile(to.c_str(), photo.rgb.data(), photo.width, photo.height,
                                     options)) {
        info.unwritten = true;
        return "cannot write " + to;
    }
    // The size after the reader has turned the photo, so the sides may be swapped against those
    // stored in the file.
    info.width = photo.width;
    info.height = photo.height;
    info.exif = std::move(photo.exif);
    return {};
}

std::vector<uint8_t> photo_exif(FileKind kind, const std::string& path)
{
    switch (kind) {
        case FileKind::Heif:
        case FileKind::Avif:
            return heif_exif(path);
        case FileKind::Webp:
            return webp_exif(path);
        case FileKind::Tiff:
            return tiff_exif(path);
        default:
            return {};
    }
}

}  // namespace vornelix_photos
