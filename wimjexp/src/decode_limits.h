// The library's fixed bounds: a photo beyond any of them fails as too large, checked before the
// large allocations are made.
#pragma once

#include <cstdint>

namespace wimjexp {

// Pixels of the photo as its header declares them (a 100-megapixel camera's photo passes).
inline constexpr uint64_t MAX_SOURCE_PIXELS = 100'000'000;
// Pixels of the decoded image the library hands back (after any scaling to the screen).
inline constexpr uint64_t MAX_OUTPUT_PIXELS = 64'000'000;
// Scans of a progressive file; cameras and editors write about ten. Each scan can touch every
// block of the photo, so the scans times the pixels are bounded too: a 100-megapixel photo may
// have 20 scans, a 4-megapixel one all 500.
inline constexpr int MAX_SCANS = 500;
inline constexpr uint64_t MAX_SCAN_PIXELS = 2'000'000'000;
// The JPEG decompressor's own working memory (a progressive photo's coefficients live there).
inline constexpr long MAX_DECODER_MEMORY = 256L << 20;
// Bytes read from one file.
inline constexpr uint64_t MAX_FILE_BYTES = 256ULL << 20;

}  // namespace wimjexp
