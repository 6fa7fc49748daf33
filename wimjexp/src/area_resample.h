// Area-averaging reduction fed row by row: each output pixel is the mean of the source area it
// covers, partly covered source pixels counted by the part that lies inside. Only the output
// and two rows of sums are held, so a photo streams through without being kept whole.
#pragma once

#include <cstdint>
#include <vector>

#include "raster.h"

namespace wimjexp {

class AreaResampler {
public:
    // Reduces width x height to out_width x out_height (each at most the source's).
    AreaResampler(int width, int height, int out_width, int out_height, int channels);

    // The next source row, top first: width * channels bytes.
    void add_row(const uint8_t* row);
    // The output once every source row was added (its rows so far before that).
    Raster take() { return std::move(m_out); }

private:
    struct Span {  // the source columns of one output column, with the end columns' weights
        int first;
        int last;
        uint32_t first_weight;
        uint32_t last_weight;
    };

    void sum_row(const uint8_t* row);
    void emit_row();

    int m_width;
    int m_height;
    int m_channels;
    int m_source_row = 0;
    int m_out_row = 0;
    uint32_t m_inner_weight;  // the weight of a wholly covered source column
    std::vector<Span> m_spans;
    std::vector<float> m_row_sums;  // the current source row, reduced across
    std::vector<float> m_current;   // weighted sums of the output row being filled
    std::vector<float> m_next;      // and of the one below it
    Raster m_out;
};

}  // namespace wimjexp
