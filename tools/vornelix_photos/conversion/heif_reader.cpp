// HEIC/HEIF and AVIF files through libheif: the primary image, its size (with its rotation,
// mirroring and cropping) checked before it is decoded, decoded with those transformations
// applied, so that it comes out the right way up; transparency over black. The EXIF item is
// only read: a HEIF file's orientation is in its transformations, and an EXIF orientation
// beside them says the same turn again (or nothing the file's viewers show).
#include <libheif/heif.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <utility>

#include "convert_to_jpeg.h"
#include "decode_photo.h"
#include "exif_payload.h"
#include "file_bytes.h"

namespace vornelix_photos {
namespace {

// An EXIF item is a few tens of kilobytes; a larger one is not read.
constexpr size_t LARGEST_EXIF = size_t(1) << 22;
// Enough of the file's start for its "ftyp" box and the brands in it.
constexpr size_t BRANDS_HEAD = 256;

// libheif registers its decoders once; they stay for the process.
void start_libheif()
{
    static const heif_error started = heif_init(nullptr);
    (void)started;
}

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;
using Options = std::unique_ptr<heif_decoding_options, OptionsDeleter>;

bool failed(const heif_error& error)
{
    return error.code != heif_error_Ok;
}

// libheif's message, without the line end that some of its messages carry.
std::string message(const heif_error& error)
{
    std::string text = error.message && *error.message ? error.message : "unknown error";
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The file's primary image, its boxes read (no pixel yet); empty or the reason.
std::string open_heif(const std::string& path, Context& context, Handle& handle)
{
    start_libheif();
    context.reset(heif_context_alloc());
    if (!context) return "cannot start libheif";
    // libheif's own bound on each side, beyond which it reads nothing: the JPEG format's.
    heif_context_set_maximum_image_size_limit(context.get(), int(LARGEST_SIDE));
    heif_error error = heif_context_read_from_file(context.get(), path.c_str(), nullptr);
    if (failed(error) && error.subcode == heif_suberror_Security_limit_exceeded)
        return "too large to convert (" + message(error) + ")";
    if (failed(error)) return "not a readable HEIF file (" + message(error) + ")";
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &primary);
    handle.reset(primary);
    if (failed(error)) return "a HEIF file without a primary image (" + message(error) + ")";
    return {};
}

std::vector<uint8_t> exif_of(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return {};
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size > LARGEST_EXIF) return {};
    std::vector<uint8_t> item(size);
    if (failed(heif_image_handle_get_metadata(handle, id, item.data()))) return {};
    return exif_from_heif_item(item);
}

// AV1 for a file whose brands say AVIF, else HEVC.
heif_compression_format compression_of(const std::string& path)
{
    const std::vector<uint8_t> head = read_file_head(path, BRANDS_HEAD);
    const int size = int(head.size());
    const bool avif = heif_read_main_brand(head.data(), size) == heif_fourcc('a', 'v', 'i', 'f') ||
                      heif_has_compatible_brand(head.data(), size, "avif") == 1 ||
                      heif_has_compatible_brand(head.data(), size, "avis") == 1;
    return avif ? heif_compression_AV1 : heif_compression_HEVC;
}

// libaom for AV1 where libheif has it: dav1d, its first choice, writes what it finds wrong in a
// damaged file on standard error, where the tool writes its own report; libaom says nothing.
const char* quiet_decoder(heif_compression_format compression)
{
    if (compression != heif_compression_AV1) return nullptr;
    const heif_decoder_descriptor* decoders[8] = {};
    const int count = heif_get_decoder_descriptors(compression, decoders, 8);
    for (int i = 0; i < count; ++i) {
        const char* id = heif_decoder_descriptor_get_id_name(decoders[i]);
        if (id && std::strcmp(id, "aom") == 0) return id;
    }
    return nullptr;
}

// The decoded image's pixels, 8-bit R, G, B (and A), over black.
std::string take_pixels(const heif_image* image, bool alpha, bool premultiplied,
                        unsigned long long largest_pixels, DecodedPhoto& photo)
{
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!plane || width < 0 || height < 0 ||
        heif_image_get_bits_per_pixel_range(image, heif_channel_interleaved) != 8)
        return "a HEIF file whose image libheif did not give as 8-bit RGB";
    if (std::string problem = size_problem(unsigned(width), unsigned(height), largest_pixels);
        !problem.empty())
        return problem;
    make_room(photo, width, height);
    const size_t in_pixel = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = plane + size_t(y) * size_t(stride);
        uint8_t* out = photo.rgb.data() + size_t(y) * size_t(width) * 3;
        if (!alpha || premultiplied) {
            for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + in_pixel * x, 3);
        } else {
            for (int x = 0; x < width; ++x) over_black(in + 4 * x, out + 3 * x);
        }
    }
    return {};
}

}  // namespace

std::string read_heif(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo)
{
    Context context;
    Handle handle;
    if (std::string problem = open_heif(path, context, handle); !problem.empty()) return problem;
    // The size shown, and the size stored before it is turned, mirrored or cropped.
    for (const auto& [width, height] :
         {std::pair{heif_image_handle_get_width(handle.get()),
                    heif_image_handle_get_height(handle.get())},
          std::pair{heif_image_handle_get_ispe_width(handle.get()),
                    heif_image_handle_get_ispe_height(handle.get())}}) {
        if (width < 0 || height < 0) return "a HEIF file of an impossible size";
        if (std::string problem = size_problem(unsigned(width), unsigned(height), largest_pixels);
            !problem.empty())
            return problem;
    }
    photo.exif = exif_of(handle.get());
    const heif_compression_format compression = compression_of(path);
    if (!heif_have_decoder_for_format(compression))
        return compression == heif_compression_AV1
                   ? "an AVIF photo, and this machine's libheif has no AV1 decoder"
                   : "a HEIC photo, and this machine's libheif has no HEVC decoder";

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    Options options(heif_decoding_options_alloc());
    if (!options) return "cannot start libheif's decoder";
    options->convert_hdr_to_8bit = 1;
    options->decoder_id = quiet_decoder(compression);
    heif_image* decoded = nullptr;
    const heif_error error = heif_decode_image(
        handle.get(), &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    const Image image(decoded);
    if (failed(error)) return "a damaged HEIF file (" + message(error) + ")";
    return take_pixels(image.get(), alpha,
                       heif_image_handle_is_premultiplied_alpha(handle.get()) != 0, largest_pixels,
                       photo);
}

std::vector<uint8_t> heif_exif(const std::string& path)
{
    Context context;
    Handle handle;
    if (!open_heif(path, context, handle).empty()) return {};
    return exif_of(handle.get());
}

bool heif_decoder_here(const std::string& path)
{
    start_libheif();
    return heif_have_decoder_for_format(compression_of(path));
}

std::vector<std::string> missing_heif_decoders()
{
    start_libheif();
    std::vector<std::string> missing;
    if (!heif_have_decoder_for_format(heif_compression_HEVC)) missing.push_back("HEIC/HEIF (HEVC)");
    if (!heif_have_decoder_for_format(heif_compression_AV1)) missing.push_back("AVIF (AV1)");
    return missing;
}

}  // namespace vornelix_photos
