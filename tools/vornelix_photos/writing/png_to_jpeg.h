// A PNG file made into a JPEG file that the saver can show: transparent parts over black (the
// saver's background), quality 92.
#pragma once

#include <string>

namespace vornelix_photos {

inline constexpr int CONVERTED_QUALITY = 92;
// The largest PNG converted: 100 million pixels, far above any camera's.
inline constexpr unsigned long long LARGEST_PNG_PIXELS = 100'000'000ULL;

// Empty on success, else the reason; a file that failed half-way is removed.
std::string png_to_jpeg(const std::string& png_path, const std::string& jpeg_path);

}  // namespace vornelix_photos
