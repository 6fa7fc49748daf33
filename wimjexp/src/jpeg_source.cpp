// libjpeg's callbacks: input from a ByteSource, the EXIF segment kept, errors and the warnings
// of damaged data turned into a failure, the scan count bounded. Nothing is printed.
#include "decode_limits.h"
#include "exif/exif_reader.h"
#include "jerror.h"
#include "jpeg_job.h"
#include "wimjexp.h"

namespace wimjexp {
namespace {

JpegJob& job_of(j_common_ptr info)
{
    return *static_cast<JpegJob*>(info->client_data);
}

JpegJob& job_of(j_decompress_ptr info)
{
    return *static_cast<JpegJob*>(info->client_data);
}

int16_t result_of_message(int code)
{
    switch (code) {
        case JERR_NO_SOI:
        case JERR_INPUT_EMPTY:
            return IMJ_ERR_NOT_JPEG;
        case JERR_OUT_OF_MEMORY:
            return IMJ_ERR_NO_MEMORY;
        case JERR_NO_BACKING_STORE:
        case JERR_IMAGE_TOO_BIG:
        case JERR_WIDTH_OVERFLOW:
            return IMJ_ERR_TOO_LARGE;
        default:
            return IMJ_ERR_CORRUPT;
    }
}

void leave_on_error(j_common_ptr info)
{
    fail_job(job_of(info), result_of_message(info->err->msg_code));
}

// Warnings that real cameras' files give and that do not damage the picture; any other warning
// means truncated or damaged data.
bool harmless_warning(int code)
{
    return code == JWRN_EXTRANEOUS_DATA || code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR ||
           code == JWRN_BOGUS_ICC || code == JWRN_BOGUS_PROGRESSION;
}

void on_message(j_common_ptr info, int level)
{
    if (level < 0 && !harmless_warning(info->err->msg_code))
        fail_job(job_of(info), IMJ_ERR_CORRUPT);
}

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr info)
{
    JpegJob& job = job_of(info);
    long got = job.input.read(job.buffer.data(), job.buffer.size());
    if (got < 0) fail_job(job, IMJ_ERR_OPEN);
    if (got == 0) fail_job(job, job.bytes_read == 0 ? IMJ_ERR_NOT_JPEG : IMJ_ERR_CORRUPT);
    job.bytes_read += uint64_t(got);
    if (job.bytes_read > MAX_FILE_BYTES) fail_job(job, IMJ_ERR_TOO_LARGE);
    job.source.next_input_byte = job.buffer.data();
    job.source.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& source = *info->src;
    while (count > long(source.bytes_in_buffer)) {
        count -= long(source.bytes_in_buffer);
        fill_input_buffer(info);
    }
    if (count > 0) {
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
    }
}

unsigned next_byte(j_decompress_ptr info)
{
    if (info->src->bytes_in_buffer == 0) fill_input_buffer(info);
    --info->src->bytes_in_buffer;
    return *info->src->next_input_byte++;
}

// An APP1 segment: the first one that holds EXIF data is kept, every other one skipped. It is
// read into the job's buffer, reserved beforehand, because a read may leave by longjmp.
boolean read_app1(j_decompress_ptr info)
{
    JpegJob& job = job_of(info);
    long length = long(next_byte(info) << 8);
    length += long(next_byte(info));
    length -= 2;
    if (length > 0 && job.exif.empty()) {
        job.exif.resize(size_t(length));
        for (auto& byte : job.exif) byte = uint8_t(next_byte(info));
        if (!exif::has_exif_header(job.exif)) job.exif.clear();
        return TRUE;
    }
    skip_input_data(info, length);
    return TRUE;
}

void check_scans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    const auto scans = uint64_t(decompress->input_scan_number);
    const uint64_t pixels = uint64_t(decompress->image_width) * decompress->image_height;
    if (scans > MAX_SCANS || scans * pixels > MAX_SCAN_PIXELS)
        fail_job(job_of(info), IMJ_ERR_TOO_LARGE);
}

}  // namespace

void fail_job(JpegJob& job, int16_t result)
{
    job.failure = result;
    longjmp(job.escape, 1);
}

void attach_source(JpegJob& job)
{
    job.info.client_data = &job;
    job.source.init_source = init_source;
    job.source.fill_input_buffer = fill_input_buffer;
    job.source.skip_input_data = skip_input_data;
    job.source.resync_to_restart = jpeg_resync_to_restart;
    job.source.term_source = term_source;
    job.info.src = &job.source;
    jpeg_set_marker_processor(&job.info, JPEG_APP0 + 1, read_app1);
    job.progress.progress_monitor = check_scans;
    job.info.progress = &job.progress;
}

void attach_errors(JpegJob& job)
{
    job.info.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = leave_on_error;
    job.errors.emit_message = on_message;
    job.info.client_data = &job;
}

}  // namespace wimjexp
