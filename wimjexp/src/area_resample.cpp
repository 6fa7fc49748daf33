// Area averaging on integer coverage: along each axis a source pixel spans out_size units and
// an output pixel in_size units, so every overlap is an exact whole number.
#include "area_resample.h"

#include <algorithm>

namespace wimjexp {

AreaResampler::AreaResampler(int width, int height, int out_width, int out_height, int channels)
    : m_width(width),
      m_height(height),
      m_channels(channels),
      m_inner_weight(uint32_t(out_width)),
      m_spans(size_t(out_width)),
      m_row_sums(size_t(out_width) * channels),
      m_current(m_row_sums.size()),
      m_next(m_row_sums.size())
{
    // Reserved, not filled: a file that ends early never touches the memory of rows it lacks.
    m_out.width = out_width;
    m_out.height = out_height;
    m_out.channels = channels;
    m_out.pixels.reserve(m_out.stride() * size_t(out_height));
    const int64_t in = width;
    const int64_t out = out_width;
    for (int64_t j = 0; j < out; ++j) {
        int64_t begin = j * in;  // in units of 1/out of a source pixel
        int64_t end = begin + in;
        Span& span = m_spans[size_t(j)];
        span.first = int(begin / out);
        span.last = int((end - 1) / out);
        if (span.first == span.last) {
            span.first_weight = uint32_t(in);
            span.last_weight = 0;
        } else {
            span.first_weight = uint32_t((span.first + 1) * out - begin);
            span.last_weight = uint32_t(end - span.last * out);
        }
    }
}

void AreaResampler::sum_row(const uint8_t* row)
{
    const int c = m_channels;
    const float scale = 1.0f / float(m_width);  // a column's weights add up to the source width
    for (size_t j = 0; j < m_spans.size(); ++j) {
        const Span& span = m_spans[j];
        for (int k = 0; k < c; ++k) {
            uint32_t sum = row[size_t(span.first) * c + k] * span.first_weight;
            if (span.last != span.first) {
                uint32_t inner = 0;
                for (int i = span.first + 1; i < span.last; ++i) inner += row[size_t(i) * c + k];
                sum += inner * m_inner_weight + row[size_t(span.last) * c + k] * span.last_weight;
            }
            m_row_sums[j * c + k] = float(sum) * scale;
        }
    }
}

void AreaResampler::add_row(const uint8_t* row)
{
    if (m_out_row >= m_out.height) return;
    if (m_width == m_out.width && m_height == m_out.height) {
        m_out.pixels.insert(m_out.pixels.end(), row, row + m_out.stride());
        ++m_out_row;
        return;
    }
    sum_row(row);
    // This source row spans [y * out_h, (y + 1) * out_h); output row r spans [r * h, (r + 1) * h).
    const int64_t out_h = m_out.height;
    const int64_t begin = int64_t(m_source_row) * out_h;
    const int64_t end = begin + out_h;
    const int64_t boundary = int64_t(m_out_row + 1) * m_height;
    const float unit = 1.0f / float(m_height);
    const size_t n = m_row_sums.size();
    if (end <= boundary) {
        const float w = float(out_h) * unit;
        for (size_t i = 0; i < n; ++i) m_current[i] += m_row_sums[i] * w;
    } else {
        const float w_now = float(boundary - begin) * unit;
        const float w_next = float(end - boundary) * unit;
        for (size_t i = 0; i < n; ++i) {
            m_current[i] += m_row_sums[i] * w_now;
            m_next[i] += m_row_sums[i] * w_next;
        }
    }
    ++m_source_row;
    if (end >= boundary) emit_row();
}

void AreaResampler::emit_row()
{
    m_out.pixels.resize(m_out.pixels.size() + m_out.stride());
    uint8_t* out = m_out.row(m_out_row++);
    for (size_t i = 0; i < m_current.size(); ++i) {
        float v = m_current[i] + 0.5f;
        out[i] = uint8_t(std::clamp(v, 0.0f, 255.0f));
    }
    std::swap(m_current, m_next);
    std::fill(m_next.begin(), m_next.end(), 0.0f);
}

}  // namespace wimjexp
