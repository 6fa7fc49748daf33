// TIFF files through libtiff: the first image of the file, in any layout libtiff turns into
// RGBA (its alpha already multiplied in, which is the photo over black), read a band of rows
// at a time in the order stored and then turned as the file's Orientation says. Its dates
// come from its own directories.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>

#include "decode_photo.h"
#include "exif_payload.h"

namespace vornelix_photos {
namespace {

// The most libtiff may allocate at once for a file: a strip of a photo at the size bound in
// 16-bit RGBA fits.
constexpr tmsize_t LARGEST_ALLOCATION = tmsize_t(1) << 30;
constexpr uint32_t BAND_ROWS = 64;

int keep_first_error(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    auto& error = *static_cast<std::string*>(user);
    if (error.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        error = text;
    }
    return 1;
}

int ignore_warning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// An open TIFF file and the first error libtiff gave on it; nothing is written on standard
// error. It stays where it was made: libtiff holds the error's address.
class TiffFile {
public:
    explicit TiffFile(const std::string& path)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, LARGEST_ALLOCATION);
        TIFFOpenOptionsSetErrorHandlerExtR(options, keep_first_error, &m_error);
        TIFFOpenOptionsSetWarningHandlerExtR(options, ignore_warning, nullptr);
        // "m": read, not mapped, so that a file cut short while it is read gives an error.
        m_tiff = TIFFOpenExt(path.c_str(), "rm", options);
        TIFFOpenOptionsFree(options);
    }
    ~TiffFile()
    {
        if (m_tiff) TIFFClose(m_tiff);
    }
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* get() const { return m_tiff; }
    std::string error(const char* otherwise) const { return m_error.empty() ? otherwise : m_error; }

private:
    std::string m_error;
    TIFF* m_tiff = nullptr;
};

// The rows read at a time: whole strips or rows of tiles, so that none is decoded twice, and at
// least BAND_ROWS.
uint32_t band_rows(TIFF* tiff, uint32_t height)
{
    uint32_t unit = 0;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &unit);
    if (unit == 0 || unit >= height) return height;
    const uint64_t rows = (uint64_t(BAND_ROWS) + unit - 1) / unit * unit;
    return uint32_t(std::min<uint64_t>(rows, height));
}

// Frees libtiff's RGBA reading state on every road out.
class RgbaImage {
public:
    RgbaImage() = default;
    ~RgbaImage()
    {
        if (m_begun) TIFFRGBAImageEnd(&m_image);
    }
    RgbaImage(const RgbaImage&) = delete;
    RgbaImage& operator=(const RgbaImage&) = delete;

    bool begin(TIFF* tiff, char (&message)[1024])
    {
        m_begun = TIFFRGBAImageBegin(&m_image, tiff, 1, message) != 0;
        return m_begun;
    }
    TIFFRGBAImage& get() { return m_image; }

private:
    TIFFRGBAImage m_image{};
    bool m_begun = false;
};

std::optional<std::string> text_field(TIFF* tiff, ttag_t tag)
{
    const char* text = nullptr;
    if (!TIFFGetField(tiff, tag, &text) || !text) return std::nullopt;
    return std::string(text);
}

// The dates of the first directory and of its EXIF directory, as an EXIF payload. Leaves the
// file on the EXIF directory.
std::vector<uint8_t> dates_payload(TIFF* tiff)
{
    const std::optional<std::string> date_time = text_field(tiff, TIFFTAG_DATETIME);
    std::optional<std::string> original;
    toff_t exif_directory = 0;
    if (TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif_directory) &&
        TIFFReadEXIFDirectory(tiff, exif_directory))
        original = text_field(tiff, EXIFTAG_DATETIMEORIGINAL);
    if (!date_time && !original) return {};
    return exif_with_dates(date_time ? date_time->c_str() : nullptr,
                           original ? original->c_str() : nullptr);
}

}  // namespace

std::string read_tiff(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo)
{
    TiffFile file(path);
    TIFF* tiff = file.get();
    if (!tiff) return "not a readable TIFF file (" + file.error("unknown error") + ")";
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (std::string problem = size_problem(width, height, largest_pixels); !problem.empty())
        return problem;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT)
        orientation = ORIENTATION_TOPLEFT;

    char message[1024] = "";
    RgbaImage image;
    if (!image.begin(tiff, message))
        return std::string("a TIFF file of a kind that is not read (") + message + ")";
    // Asked for the orientation it has, libtiff gives the rows as stored, the first on top.
    image.get().req_orientation = orientation;
    make_room(photo, int(width), int(height));
    const uint32_t band_height = band_rows(tiff, height);
    std::vector<uint32_t> band(size_t(width) * band_height);
    for (uint32_t row = 0; row < height; row += band_height) {
        const uint32_t rows = std::min(band_height, height - row);
        image.get().row_offset = int(row);
        image.get().col_offset = 0;
        if (!TIFFRGBAImageGet(&image.get(), band.data(), width, rows))
            return "a damaged TIFF file (" + file.error("its pixels cannot be read") + ")";
        uint8_t* out = photo.rgb.data() + size_t(row) * width * 3;
        for (size_t i = 0; i < size_t(width) * rows; ++i, out += 3) {
            out[0] = uint8_t(TIFFGetR(band[i]));
            out[1] = uint8_t(TIFFGetG(band[i]));
            out[2] = uint8_t(TIFFGetB(band[i]));
        }
    }
    apply_orientation(photo, orientation);
    photo.exif = dates_payload(tiff);
    return {};
}

std::vector<uint8_t> tiff_exif(const std::string& path)
{
    TiffFile file(path);
    return file.get() ? dates_payload(file.get()) : std::vector<uint8_t>();
}

}  // namespace vornelix_photos
