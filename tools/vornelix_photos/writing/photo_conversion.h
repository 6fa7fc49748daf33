// A photo of a kind the saver cannot show as it is (PNG, HEIC/HEIF, AVIF, WebP, TIFF, GIF, BMP)
// made into a JPEG file of the photo folder. Its kind is told again by its content, since the
// folder's list keeps only that it was converted.
#pragma once

#include <string>

namespace vornelix_photos {

// Empty when the photo `from` was written to `to` as a JPEG file; else the reason, no file left
// at `to`, and photo_fault set when the photo could not be read (rather than `to` written).
std::string convert_photo(const std::string& from, const std::string& to, bool& photo_fault);

}  // namespace vornelix_photos
