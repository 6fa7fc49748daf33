// The state of one decompression, reached from libjpeg's callbacks through client_data. Errors
// leave libjpeg by longjmp to the one function that called setjmp; everything with a destructor
// lives here, outside that function's frame.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "area_resample.h"
#include "byte_source.h"
#include "jpeglib.h"
#include "photo_fit.h"

namespace wimjexp {

struct JpegJob {
    explicit JpegJob(ByteSource& bytes) : input(bytes), buffer(64 * 1024) { exif.reserve(65536); }
    ~JpegJob()
    {
        if (created) jpeg_destroy_decompress(&info);
    }
    JpegJob(const JpegJob&) = delete;
    JpegJob& operator=(const JpegJob&) = delete;

    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    jmp_buf escape{};
    bool created = false;
    int16_t failure = 0;  // the result, set before leaving by longjmp

    ByteSource& input;
    std::vector<JOCTET> buffer;
    uint64_t bytes_read = 0;
    std::vector<uint8_t> exif;  // the first EXIF segment's data

    FitPlan plan;
    int out_components = 0;  // of the decompressor's rows
    int channels = 0;        // of the picture
    std::vector<JSAMPLE> rows;
    std::vector<JSAMPROW> row_pointers;
    std::vector<uint8_t> converted;  // one row turned to the picture's channels
    std::unique_ptr<AreaResampler> resampler;
};

// Leaves the decompression with `result`.
[[noreturn]] void fail_job(JpegJob& job, int16_t result);

// Installs the error handlers: nothing is printed, and errors and the warnings of damaged data
// leave through fail_job. Comes before the decompressor is created.
void attach_errors(JpegJob& job);

// Installs the reader of the input, of the EXIF segment and the limits on scans.
void attach_source(JpegJob& job);

}  // namespace wimjexp
