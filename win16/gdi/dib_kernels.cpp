#include "dib_kernels.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORNELIX_X86 1
#endif

namespace gdi {

namespace {

// Two 32-bit pixels of a table, as one 64-bit value (the first in the low half).
inline uint64_t two(const uint32_t* table, uint64_t bytes, int shift)
{
    return table[(bytes >> shift) & 0xFF] |
           (static_cast<uint64_t>(table[(bytes >> (shift + 8)) & 0xFF]) << 32);
}

void lookup8_tail(const uint8_t* in, int count, const uint32_t* table, uint32_t* out)
{
    for (int i = 0; i < count; ++i) out[i] = table[in[i]];
}

void bgr24_tail(const uint8_t* in, int count, uint32_t* out)
{
    for (int i = 0; i < count; ++i, in += 3)
        out[i] = (static_cast<uint32_t>(in[2]) << 16) | (in[1] << 8) | in[0];
}

// Eight pixels a step, stored in wide pieces: the stores, not the look-ups, limit a plain loop.
void lookup8_portable(const uint8_t* in, int count, const uint32_t* table, uint32_t* out)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t v;
        std::memcpy(&v, in + i, 8);
        uint64_t pixels[4] = {two(table, v, 0), two(table, v, 16), two(table, v, 32),
                              two(table, v, 48)};
        std::memcpy(out + i, pixels, sizeof pixels);
    }
    lookup8_tail(in + i, count - i, table, out + i);
}

void bgr24_portable(const uint8_t* in, int count, uint32_t* out)
{
    // Four pixels from three 32-bit words.
    int i = 0;
    for (; i + 4 <= count; i += 4, in += 12) {
        uint32_t a, b, c;
        std::memcpy(&a, in, 4);
        std::memcpy(&b, in + 4, 4);
        std::memcpy(&c, in + 8, 4);
        out[i] = a & 0x00FFFFFF;
        out[i + 1] = ((a >> 24) | (b << 8)) & 0x00FFFFFF;
        out[i + 2] = ((b >> 16) | (c << 16)) & 0x00FFFFFF;
        out[i + 3] = c >> 8;
    }
    bgr24_tail(in, count - i, out + i);
}

#ifdef VORNELIX_X86

// Four pixels of a table in one 16-byte register. Each look-up is loaded straight into a
// vector lane, which leaves the integer units free to take the indices apart.
__attribute__((target("avx2"))) inline __m128i four(const uint32_t* table, uint32_t indices)
{
    __m128i x = _mm_cvtsi32_si128(static_cast<int>(table[indices & 0xFF]));
    x = _mm_insert_epi32(x, static_cast<int>(table[(indices >> 8) & 0xFF]), 1);
    x = _mm_insert_epi32(x, static_cast<int>(table[(indices >> 16) & 0xFF]), 2);
    return _mm_insert_epi32(x, static_cast<int>(table[indices >> 24]), 3);
}

__attribute__((target("avx2"))) void lookup8_avx2(const uint8_t* in, int count,
                                                  const uint32_t* table, uint32_t* out)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        uint32_t indices[4];
        std::memcpy(indices, in + i, sizeof indices);
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4 * k), four(table, indices[k]));
    }
    lookup8_portable(in + i, count - i, table, out + i);
}

__attribute__((target("avx2"))) void bgr24_avx2(const uint8_t* in, int count, uint32_t* out)
{
    // Eight pixels (24 bytes) a step: two overlapping 16-byte loads, one byte shuffle.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4,
                                            5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    int i = 0;
    for (; i + 8 <= count; i += 8, in += 24) {
        __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
        __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_shuffle_epi8(both, spread));
    }
    bgr24_portable(in, count - i, out + i);
}

bool has_avx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

#endif

}  // namespace

void lookup8_to32(const uint8_t* in, int count, const uint32_t* table, uint32_t* out)
{
#ifdef VORNELIX_X86
    if (has_avx2()) return lookup8_avx2(in, count, table, out);
#endif
    lookup8_portable(in, count, table, out);
}

void lookup4_to32(const uint8_t* in, int count, const uint64_t* pairs, uint32_t* out)
{
    int i = 0;
#ifdef VORNELIX_X86
    // Four bytes (eight pixels) a step, stored as two 16-byte pieces.
    for (; i + 8 <= count; i += 8, in += 4) {
        uint32_t v;
        std::memcpy(&v, in, 4);
        __m128i a = _mm_set_epi64x(static_cast<long long>(pairs[(v >> 8) & 0xFF]),
                                   static_cast<long long>(pairs[v & 0xFF]));
        __m128i b = _mm_set_epi64x(static_cast<long long>(pairs[v >> 24]),
                                   static_cast<long long>(pairs[(v >> 16) & 0xFF]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
    }
#endif
    for (; i + 2 <= count; i += 2, ++in) std::memcpy(out + i, &pairs[*in], 8);
    if (i < count) out[i] = static_cast<uint32_t>(pairs[*in]);
}

void bgr24_to32(const uint8_t* in, int count, uint32_t* out)
{
#ifdef VORNELIX_X86
    if (has_avx2()) return bgr24_avx2(in, count, out);
#endif
    bgr24_portable(in, count, out);
}

}  // namespace gdi
