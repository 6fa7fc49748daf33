// WebP files through libwebp: the demuxer gives the canvas size (checked before anything is
// decoded) and the EXIF chunk; the animation decoder gives the first frame on the canvas, which
// serves still photos too. Turned as the EXIF Orientation says, transparency over black.
#include <webp/demux.h>

#include <memory>

#include "decode_photo.h"
#include "exif_payload.h"
#include "file_bytes.h"

namespace vornelix_photos {
namespace {

// The largest file read into memory: far above a WebP photo at the size bound, which stored
// losslessly without any gain takes some 400 MB.
constexpr size_t LARGEST_FILE = size_t(1) << 30;

struct DemuxDeleter {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct DecoderDeleter {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
using Demuxer = std::unique_ptr<WebPDemuxer, DemuxDeleter>;
using AnimDecoder = std::unique_ptr<WebPAnimDecoder, DecoderDeleter>;

// The file read and demuxed whole; empty or the reason.
std::string open_webp(const std::string& path, std::vector<uint8_t>& bytes, Demuxer& demux)
{
    if (std::string problem = read_file_bytes(path, LARGEST_FILE, bytes); !problem.empty())
        return problem;
    const WebPData data{bytes.data(), bytes.size()};
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    demux.reset(WebPDemuxPartial(&data, &state));
    if (!demux) return "not a readable WebP file";
    if (state != WEBP_DEMUX_DONE) return "a WebP file that ends early";
    return {};
}

std::vector<uint8_t> exif_of(const WebPDemuxer* demux)
{
    WebPChunkIterator chunk{};
    std::vector<uint8_t> exif;
    if (WebPDemuxGetChunk(demux, "EXIF", 1, &chunk))
        exif = exif_from_tiff({chunk.chunk.bytes, chunk.chunk.size});
    WebPDemuxReleaseChunkIterator(&chunk);
    return exif;
}

}  // namespace

std::string read_webp(const std::string& path, unsigned long long largest_pixels,
                      DecodedPhoto& photo)
{
    std::vector<uint8_t> bytes;
    Demuxer demux;
    if (std::string problem = open_webp(path, bytes, demux); !problem.empty()) return problem;
    const uint32_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const uint32_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    if (std::string problem = size_problem(width, height, largest_pixels); !problem.empty())
        return problem;
    photo.exif = exif_of(demux.get());

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return "cannot start libwebp's decoder";
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{bytes.data(), bytes.size()};
    AnimDecoder decoder(WebPAnimDecoderNew(&data, &options));
    uint8_t* frame = nullptr;
    int timestamp = 0;
    if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp))
        return "a damaged WebP file";
    make_room(photo, int(width), int(height));
    const size_t pixels = size_t(width) * height;
    for (size_t i = 0; i < pixels; ++i) over_black(frame + 4 * i, photo.rgb.data() + 3 * i);
    apply_orientation(photo, exif_orientation(photo.exif));
    return {};
}

std::vector<uint8_t> webp_exif(const std::string& path)
{
    std::vector<uint8_t> bytes;
    Demuxer demux;
    if (!open_webp(path, bytes, demux).empty()) return {};
    return exif_of(demux.get());
}

}  // namespace vornelix_photos
