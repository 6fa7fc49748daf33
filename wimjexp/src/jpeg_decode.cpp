// The decompression itself: the header read and checked before anything large is allocated,
// the n/8 scale chosen for the screen, the rows streamed through the area averaging.
#include "jpeg_decode.h"

#include "decode_limits.h"
#include "exif/exif_reader.h"
#include "jpeg_job.h"
#include "orientation.h"
#include "wimjexp.h"

namespace wimjexp {
namespace {

// CMYK and YCCK come out as CMYK and are turned into RGB here; everything else libjpeg turns
// into RGB or grey itself.
void choose_colours(JpegJob& job, bool grey)
{
    const J_COLOR_SPACE stored = job.info.jpeg_color_space;
    const bool cmyk = stored == JCS_CMYK || stored == JCS_YCCK;
    job.channels = grey ? 1 : 3;
    job.out_components = cmyk ? 4 : job.channels;
    job.info.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
}

void plan_size(JpegJob& job, const DecodeRequest& request, int orientation)
{
    FitRequest fit;
    fit.width = int(job.info.image_width);
    fit.height = int(job.info.image_height);
    fit.turned = orientation_turns(orientation);
    fit.screen_width = request.screen_width;
    fit.screen_height = request.screen_height;
    fit.fit_to_screen = request.fit_to_screen;
    fit.enlarge = request.enlarge;
    job.plan = plan_fit(fit);
    // The plan keeps an enlargement within the bound itself.
    if (uint64_t(job.plan.width) * uint64_t(job.plan.height) > MAX_OUTPUT_PIXELS)
        fail_job(job, IMJ_ERR_TOO_LARGE);
    job.info.scale_num = unsigned(job.plan.scale_num);
    job.info.scale_denom = 8;
    jpeg_calc_output_dimensions(&job.info);
    // The scale was chosen so that the decoded size is at least the planned one.
    if (int(job.info.output_width) < job.plan.width) job.plan.width = int(job.info.output_width);
    if (int(job.info.output_height) < job.plan.height)
        job.plan.height = int(job.info.output_height);
}

void prepare_rows(JpegJob& job)
{
    const size_t width = job.info.output_width;
    const size_t stride = width * size_t(job.out_components);
    const size_t count = size_t(job.info.rec_outbuf_height);
    job.rows.resize(stride * count);
    job.row_pointers.resize(count);
    for (size_t i = 0; i < count; ++i) job.row_pointers[i] = job.rows.data() + stride * i;
    job.converted.resize(width * size_t(job.channels));
    job.resampler = std::make_unique<AreaResampler>(int(width), int(job.info.output_height),
                                                    job.plan.width, job.plan.height, job.channels);
}

uint8_t ink_to_light(unsigned no_ink, unsigned no_black)
{
    return uint8_t((no_ink * no_black + 127) / 255);
}

// A CMYK row as light: files with an Adobe marker store 255 for no ink, others 0.
const uint8_t* converted_row(JpegJob& job, const JSAMPLE* row)
{
    if (job.out_components == job.channels) return row;
    const bool inverted = job.info.saw_Adobe_marker;
    uint8_t* out = job.converted.data();
    for (JDIMENSION x = 0; x < job.info.output_width; ++x, row += 4) {
        unsigned ink[4];
        for (int c = 0; c < 4; ++c) ink[c] = inverted ? row[c] : 255u - row[c];
        const uint8_t r = ink_to_light(ink[0], ink[3]);
        const uint8_t g = ink_to_light(ink[1], ink[3]);
        const uint8_t b = ink_to_light(ink[2], ink[3]);
        if (job.channels == 1) {
            *out++ = uint8_t((77 * r + 150 * g + 29 * b + 128) >> 8);
        } else {
            *out++ = r;
            *out++ = g;
            *out++ = b;
        }
    }
    return job.converted.data();
}

// The only function that calls setjmp: it holds no object with a destructor, and what it
// changes lives in the job or in the caller's photo.
int16_t decompress(JpegJob& job, const DecodeRequest& request, DecodedPhoto& photo)
{
    if (setjmp(job.escape)) return job.failure;
    attach_errors(job);
    jpeg_create_decompress(&job.info);
    job.created = true;
    attach_source(job);
    job.info.mem->max_memory_to_use = MAX_DECODER_MEMORY;
    if (jpeg_read_header(&job.info, TRUE) != JPEG_HEADER_OK) fail_job(job, IMJ_ERR_CORRUPT);
    if (uint64_t(job.info.image_width) * job.info.image_height > MAX_SOURCE_PIXELS)
        fail_job(job, IMJ_ERR_TOO_LARGE);
    photo.orientation = request.apply_orientation ? exif::orientation(job.exif) : 1;
    choose_colours(job, request.grey);
    plan_size(job, request, photo.orientation);
    jpeg_start_decompress(&job.info);
    prepare_rows(job);
    while (job.info.output_scanline < job.info.output_height) {
        JDIMENSION got = jpeg_read_scanlines(&job.info, job.row_pointers.data(),
                                             JDIMENSION(job.row_pointers.size()));
        for (JDIMENSION i = 0; i < got; ++i)
            job.resampler->add_row(converted_row(job, job.row_pointers[i]));
    }
    jpeg_finish_decompress(&job.info);
    photo.picture = job.resampler->take();
    photo.enlarged_width = job.plan.enlarged_width;
    photo.enlarged_height = job.plan.enlarged_height;
    return IMJ_OK;
}

}  // namespace

int16_t decode_jpeg(ByteSource& source, const DecodeRequest& request, DecodedPhoto& photo)
{
    JpegJob job(source);
    return decompress(job, request, photo);
}

}  // namespace wimjexp
