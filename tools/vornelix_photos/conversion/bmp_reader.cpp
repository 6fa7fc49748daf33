// BMP files on a small reader of our own, bounded by the file's size at every step: the
// Windows and OS/2 headers, 1, 4 and 8 bits a pixel through a colour table, 16, 24 and 32 bits
// as they are or through bit-field masks, rows bottom-up or top-down. Compressed files (run
// lengths, an embedded JPEG or PNG) are refused with the reason. The fourth byte of a 32-bit
// pixel, or an alpha mask, is transparency over black, as browsers show it: unless it is zero in
// every pixel, which is how most programs write an opaque photo.
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "decode_photo.h"

namespace vornelix_photos {
namespace {

constexpr size_t FILE_HEADER = 14;
constexpr size_t CORE_HEADER = 12;  // the OS/2 1.x header: 16-bit sizes, 3-byte colours
constexpr size_t INFO_HEADER = 40;
constexpr size_t OS2_HEADER = 64;  // OS/2 2.x: whose compression numbers 3 and 4 mean others
constexpr size_t LARGEST_HEADER = 124;
// The headers, the masks behind a 40-byte header and the largest colour table.
constexpr size_t HEAD_BYTES = FILE_HEADER + LARGEST_HEADER + 16 + 256 * 4;

enum Compression : uint32_t {
    RGB = 0,
    RLE8 = 1,
    RLE4 = 2,
    BITFIELDS = 3,
    JPEG = 4,
    PNG = 5,
    ALPHABITFIELDS = 6,
};

struct Closer {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, Closer>;

class Bytes {
public:
    explicit Bytes(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    size_t size() const { return m_bytes.size(); }
    uint16_t u16(size_t at) const { return uint16_t(m_bytes[at] | m_bytes[at + 1] << 8); }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; }
    const uint8_t* at(size_t offset) const { return m_bytes.data() + offset; }

private:
    const std::vector<uint8_t>& m_bytes;
};

// One channel's bit-field: the value under the mask, scaled to 0..255.
class Channel {
public:
    explicit Channel(uint32_t mask)
        : m_mask(mask), m_shift(mask ? std::countr_zero(mask) : 0), m_top(mask >> m_shift)
    {
    }
    bool present() const { return m_mask != 0; }
    uint8_t operator()(uint32_t pixel) const
    {
        if (!m_mask) return 0;
        return uint8_t((uint64_t((pixel & m_mask) >> m_shift) * 255 + m_top / 2) / m_top);
    }

private:
    uint32_t m_mask;
    int m_shift;
    uint32_t m_top;
};

struct Layout {
    long long width = 0;
    long long height = 0;
    bool top_down = false;
    int bits = 0;
    uint32_t compression = RGB;
    uint32_t masks[4] = {};        // red, green, blue, alpha (none when 0)
    std::vector<uint8_t> colours;  // R, G, B of each entry of the colour table
    uint64_t pixels_at = 0;
    uint64_t stride = 0;
};

std::string compression_problem(uint32_t compression, size_t header)
{
    if (header == OS2_HEADER && (compression == 3 || compression == 4))
        return compression == 3
                   ? "a BMP file compressed with OS/2's Huffman coding, which is not read"
                   : "a run-length compressed BMP file (RLE24), which is not read";
    switch (compression) {
        case RLE8:
            return "a run-length compressed BMP file (RLE8), which is not read";
        case RLE4:
            return "a run-length compressed BMP file (RLE4), which is not read";
        case JPEG:
            return "a BMP file holding a JPEG photo, which is not read";
        case PNG:
            return "a BMP file holding a PNG image, which is not read";
        default:
            return "a BMP file of an unknown compression (" + std::to_string(compression) + ")";
    }
}

// Reads the headers and the colour table; empty or the reason.
std::string read_layout(const Bytes& head, uint64_t file_size, unsigned long long largest_pixels,
                        Layout& layout)
{
    if (head.size() < FILE_HEADER + 4 || head.at(0)[0] != 'B' || head.at(0)[1] != 'M')
        return "not a BMP file";
    layout.pixels_at = head.u32(10);
    const size_t header = head.u32(FILE_HEADER);
    if (header != CORE_HEADER && header != INFO_HEADER && header != 52 && header != 56 &&
        header != OS2_HEADER && header != 108 && header != LARGEST_HEADER)
        return "a BMP file with a header of unknown size (" + std::to_string(header) + ")";
    if (head.size() < FILE_HEADER + header) return "a BMP file that ends inside its header";
    const bool core = header == CORE_HEADER;
    uint32_t colours_used = 0;
    if (core) {
        layout.width = head.u16(18);
        layout.height = head.u16(20);
        layout.bits = head.u16(24);
    } else {
        layout.width = int32_t(head.u32(18));
        layout.height = int32_t(head.u32(22));
        layout.bits = head.u16(28);
        layout.compression = head.u32(30);
        colours_used = head.u32(46);
    }
    if (layout.height < 0) {
        layout.top_down = true;
        layout.height = -layout.height;
    }
    const bool fields = layout.compression == BITFIELDS || layout.compression == ALPHABITFIELDS;
    if (layout.compression != RGB && !(fields && header != OS2_HEADER))
        return compression_problem(layout.compression, header);
    const int bits = layout.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "a BMP file of " + std::to_string(bits) + " bits a pixel, which is not read";
    if (fields && bits != 16 && bits != 32)
        return "a BMP file with bit-field masks on " + std::to_string(bits) + " bits a pixel";
    if (layout.width < 0) return "a BMP file of a negative width";
    if (std::string problem = size_problem(layout.width, layout.height, largest_pixels);
        !problem.empty())
        return problem;

    size_t table_at = FILE_HEADER + header;
    if (fields) {
        // Behind a 40-byte header the masks follow it; the larger headers hold them, the alpha
        // mask from 56 bytes on.
        const size_t masks_at = FILE_HEADER + INFO_HEADER;
        size_t count = header >= 56 ? 4 : 3;
        if (header == INFO_HEADER) {
            count = layout.compression == ALPHABITFIELDS ? 4 : 3;
            table_at += 4 * count;
            if (head.size() < table_at) return "a BMP file that ends inside its header";
        }
        for (size_t i = 0; i < count; ++i) layout.masks[i] = head.u32(masks_at + 4 * i);
    } else if (bits == 16) {
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    } else if (bits == 32) {
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
        layout.masks[3] = 0xFF000000;
    }

    if (bits <= 8) {
        const size_t entry = core ? 3 : 4;
        // The table has an entry for every index unless it says it has fewer; and it ends where
        // the pixels start, as many writers of the OS/2 header leave out unused entries.
        size_t count = size_t(1) << bits;
        if (colours_used != 0 && colours_used < count) count = colours_used;
        if (layout.pixels_at >= table_at)
            count = std::min<uint64_t>(count, (layout.pixels_at - table_at) / entry);
        if (head.size() < table_at + count * entry)
            return "a BMP file that ends inside its colour table";
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* bgr = head.at(table_at + i * entry);
            layout.colours.insert(layout.colours.end(), {bgr[2], bgr[1], bgr[0]});
        }
    }
    layout.stride = (uint64_t(layout.width) * uint64_t(bits) + 31) / 32 * 4;
    if (layout.pixels_at > file_size ||
        layout.stride * uint64_t(layout.height) > file_size - layout.pixels_at)
        return "a BMP file that ends before its last row of pixels";
    return {};
}

// One stored row into R, G, B, and the alpha of each pixel when the layout has alpha.
void decode_row(const Layout& layout, const uint8_t* in, uint8_t* out, uint8_t* alpha_out)
{
    const size_t width = size_t(layout.width);
    if (layout.bits <= 8) {
        const size_t entries = layout.colours.size() / 3;
        const int bits = layout.bits;
        const int per_byte = 8 / bits;
        for (size_t x = 0; x < width; ++x, out += 3) {
            const int shift = 8 - bits * (int(x % per_byte) + 1);
            const size_t index = (in[x / per_byte] >> shift) & ((1 << bits) - 1);
            if (index < entries) std::memcpy(out, &layout.colours[index * 3], 3);
        }
        return;
    }
    if (layout.bits == 24) {
        for (size_t x = 0; x < width; ++x, out += 3, in += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        return;
    }
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]),
        alpha(layout.masks[3]);
    const size_t bytes = size_t(layout.bits / 8);
    for (size_t x = 0; x < width; ++x, out += 3, in += bytes) {
        const uint32_t pixel =
            bytes == 2 ? uint32_t(in[0] | in[1] << 8)
                       : uint32_t(in[0] | in[1] << 8 | in[2] << 16 | uint32_t(in[3]) << 24);
        out[0] = red(pixel);
        out[1] = green(pixel);
        out[2] = blue(pixel);
        if (alpha_out) alpha_out[x] = alpha(pixel);
    }
}

// Draws the photo over black by its alpha, unless the alpha is zero everywhere.
void apply_alpha(const std::vector<uint8_t>& alpha, DecodedPhoto& photo)
{
    if (std::all_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 0; })) return;
    uint8_t* pixel = photo.rgb.data();
    for (const uint8_t a : alpha) {
        const uint8_t rgba[4] = {pixel[0], pixel[1], pixel[2], a};
        over_black(rgba, pixel);
        pixel += 3;
    }
}

}  // namespace

std::string read_bmp(const std::string& path, unsigned long long largest_pixels,
                     DecodedPhoto& photo)
{
    File file(std::fopen(path.c_str(), "rbe"));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0) return std::strerror(errno);
    std::vector<uint8_t> head(HEAD_BYTES);
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    Layout layout;
    if (std::string problem =
            read_layout(Bytes(head), uint64_t(info.st_size), largest_pixels, layout);
        !problem.empty())
        return problem;

    make_room(photo, int(layout.width), int(layout.height));
    const bool has_alpha = layout.bits >= 16 && layout.masks[3] != 0;
    std::vector<uint8_t> alpha(has_alpha ? size_t(layout.width) * size_t(layout.height) : 0);
    std::vector<uint8_t> row(layout.stride);
    if (std::fseek(file.get(), long(layout.pixels_at), SEEK_SET) != 0) return std::strerror(errno);
    const size_t out_stride = size_t(layout.width) * 3;
    for (long long i = 0; i < layout.height; ++i) {
        if (std::fread(row.data(), 1, row.size(), file.get()) != row.size())
            return "a BMP file that ends before its last row of pixels";
        const long long y = layout.top_down ? i : layout.height - 1 - i;
        decode_row(layout, row.data(), photo.rgb.data() + size_t(y) * out_stride,
                   has_alpha ? alpha.data() + size_t(y) * size_t(layout.width) : nullptr);
    }
    if (has_alpha) apply_alpha(alpha, photo);
    return {};
}

}  // namespace vornelix_photos
