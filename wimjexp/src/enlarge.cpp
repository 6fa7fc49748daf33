// The cubic enlargement in two passes: each source row is widened once, into a ring of the four
// latest widened rows, and each output row blends four of them down the columns. Only the
// output and a few rows of floats are held beside the source.
#include "enlarge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define WIMJEXP_SSE2 1
#endif

namespace wimjexp {
namespace {

constexpr int TAPS = 4;
// A row is widened from a copy with its edge pixel repeated twice beyond each end: the taps of
// every output pixel then lie inside it, four in a row.
constexpr int PAD = 2;

// One pixel's R, G, B (and an unused lane) as one vector, so that the three channels are
// weighed together.
using Float4 = float __attribute__((vector_size(16)));

struct Taps {   // the source pixels of one output pixel along one axis, and their weights
    int first;  // counted from the start of the padded row
    std::array<float, TAPS> weight;
};

// The Catmull-Rom cubic at distance t from a sample: 1 at 0, 0 at every other whole distance.
float cubic(float t)
{
    t = std::fabs(t);
    if (t < 1.0f) return (1.5f * t - 2.5f) * t * t + 1.0f;
    if (t < 2.0f) return ((-0.5f * t + 2.5f) * t - 4.0f) * t + 2.0f;
    return 0.0f;
}

// For each of out_size pixels along an axis of in_size, the four taps whose centres surround
// its centre.
std::vector<Taps> taps_of(int in_size, int out_size)
{
    std::vector<Taps> along(static_cast<size_t>(out_size));
    const double ratio = double(in_size) / double(out_size);
    for (int j = 0; j < out_size; ++j) {
        const double centre = (j + 0.5) * ratio - 0.5;
        const double base = std::floor(centre);
        const float offset = float(centre - base);
        Taps& taps = along[size_t(j)];
        taps.first = int(base) - 1 + PAD;
        for (int t = 0; t < TAPS; ++t) taps.weight[size_t(t)] = cubic(offset - float(t - 1));
    }
    return along;
}

// An RGB row widened: each output pixel's three channels land as one vector, its fourth lane
// overwritten by the next pixel (the row has a float to spare at its end).
void widen_rgb(const uint8_t* row, int width, const std::vector<Taps>& columns,
               std::vector<Float4>& padded, float* out)
{
    for (int x = -PAD; x < width + PAD; ++x) {
        const uint8_t* p = row + 3 * size_t(std::clamp(x, 0, width - 1));
        padded[size_t(x + PAD)] = Float4{float(p[0]), float(p[1]), float(p[2]), 0.0f};
    }
    for (const Taps& taps : columns) {
        const Float4* p = padded.data() + taps.first;
        const Float4 sum = p[0] * taps.weight[0] + p[1] * taps.weight[1] + p[2] * taps.weight[2] +
                           p[3] * taps.weight[3];
        std::memcpy(out, &sum, sizeof sum);
        out += 3;
    }
}

void widen_grey(const uint8_t* row, int width, const std::vector<Taps>& columns,
                std::vector<float>& padded, float* out)
{
    for (int x = -PAD; x < width + PAD; ++x)
        padded[size_t(x + PAD)] = float(row[std::clamp(x, 0, width - 1)]);
    for (const Taps& taps : columns) {
        const float* p = padded.data() + taps.first;
        *out++ = p[0] * taps.weight[0] + p[1] * taps.weight[1] + p[2] * taps.weight[2] +
                 p[3] * taps.weight[3];
    }
}

// One output row: the four widened rows weighed, rounded and held to 0...255.
void blend_portable(const std::array<const float*, TAPS>& rows,
                    const std::array<float, TAPS>& weight, size_t begin, size_t end, uint8_t* out)
{
    for (size_t i = begin; i < end; ++i) {
        const float v = weight[0] * rows[0][i] + weight[1] * rows[1][i] + weight[2] * rows[2][i] +
                        weight[3] * rows[3][i] + 0.5f;
        out[i] = uint8_t(std::clamp(v, 0.0f, 255.0f));
    }
}

#ifdef WIMJEXP_SSE2
// Sixteen values a step; the saturating packs hold them to 0...255, which a compiler does not
// see on its own.
void blend(const std::array<const float*, TAPS>& rows, const std::array<float, TAPS>& weight,
           size_t count, uint8_t* out)
{
    const __m128 wa = _mm_set1_ps(weight[0]), wb = _mm_set1_ps(weight[1]),
                 wc = _mm_set1_ps(weight[2]), wd = _mm_set1_ps(weight[3]), half = _mm_set1_ps(0.5f);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i quarters[4];
        for (size_t q = 0; q < 4; ++q) {
            const size_t at = i + 4 * q;
            __m128 v = _mm_add_ps(_mm_mul_ps(wa, _mm_loadu_ps(rows[0] + at)), half);
            v = _mm_add_ps(v, _mm_mul_ps(wb, _mm_loadu_ps(rows[1] + at)));
            v = _mm_add_ps(v, _mm_mul_ps(wc, _mm_loadu_ps(rows[2] + at)));
            v = _mm_add_ps(v, _mm_mul_ps(wd, _mm_loadu_ps(rows[3] + at)));
            quarters[q] = _mm_cvttps_epi32(v);
        }
        const __m128i low = _mm_packs_epi32(quarters[0], quarters[1]);
        const __m128i high = _mm_packs_epi32(quarters[2], quarters[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    blend_portable(rows, weight, i, count, out);
}
#else
void blend(const std::array<const float*, TAPS>& rows, const std::array<float, TAPS>& weight,
           size_t count, uint8_t* out)
{
    blend_portable(rows, weight, 0, count, out);
}
#endif

class Enlargement {
public:
    Enlargement(const Raster& picture, int width, int height)
        : m_picture(picture),
          m_columns(taps_of(picture.width, width)),
          m_rows(taps_of(picture.height, height)),
          m_out(width, height, picture.channels)
    {
        const size_t padded = size_t(picture.width) + 2 * PAD;
        if (picture.channels == 3)
            m_padded_rgb.resize(padded);
        else
            m_padded_grey.resize(padded);
        for (auto& ring_row : m_ring) ring_row.resize(m_out.stride() + 1);
    }

    Raster run()
    {
        for (int y = 0; y < m_out.height; ++y) blend_row(y);
        return std::move(m_out);
    }

private:
    // Source rows are asked for in rising order, four consecutive ones at a time, so each has
    // a ring slot of its own while it is needed.
    const float* widened(int source_row)
    {
        source_row = std::clamp(source_row, 0, m_picture.height - 1);
        const size_t slot = size_t(source_row) % TAPS;
        float* out = m_ring[slot].data();
        if (m_ring_row[slot] != source_row) {
            const uint8_t* row = m_picture.row(source_row);
            if (m_picture.channels == 3)
                widen_rgb(row, m_picture.width, m_columns, m_padded_rgb, out);
            else
                widen_grey(row, m_picture.width, m_columns, m_padded_grey, out);
            m_ring_row[slot] = source_row;
        }
        return out;
    }

    void blend_row(int y)
    {
        // Rows have no padding: widened() repeats the edge rows instead.
        const Taps& taps = m_rows[size_t(y)];
        const int top = taps.first - PAD;
        const std::array<const float*, TAPS> rows = {widened(top), widened(top + 1),
                                                     widened(top + 2), widened(top + 3)};
        blend(rows, taps.weight, m_out.stride(), m_out.row(y));
    }

    const Raster& m_picture;
    std::vector<Taps> m_columns;
    std::vector<Taps> m_rows;
    Raster m_out;
    std::vector<Float4> m_padded_rgb;  // the source row being widened
    std::vector<float> m_padded_grey;
    std::array<std::vector<float>, TAPS> m_ring;
    std::array<int, TAPS> m_ring_row = {-1, -1, -1, -1};
};

}  // namespace

Raster enlarge(const Raster& picture, int width, int height)
{
    return Enlargement(picture, width, height).run();
}

}  // namespace wimjexp
