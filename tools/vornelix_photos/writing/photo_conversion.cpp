// The photo's kind by its first bytes, then its kind's conversion.
#include "writing/photo_conversion.h"

#include "conversion/convert_to_jpeg.h"
#include "conversion/file_bytes.h"
#include "walk/photo_kind.h"

namespace vornelix_photos {

std::string convert_photo(const std::string& from, const std::string& to, bool& photo_fault)
{
    const std::vector<uint8_t> head = read_file_head(from, HEAD_SIZE);
    const FileKind kind = kind_of_head(head);
    // Set ahead of the two early returns, which both blame the photo, so that apply_update lists
    // it under unconverted and not under problems.
    photo_fault = true;
    if (head.empty()) return "cannot be read now, or is empty";
    if (!is_convertible(kind)) return "is no longer a photo of a kind that is converted";
    ConvertedPhoto info;
    const std::string problem = convert_to_jpeg(kind, from, to, info);
    // Success clears the flag again, and so does a failure with info.unwritten set, which then
    // counts against the folder.
    photo_fault = !problem.empty() && !info.unwritten;
    return problem;
}

}  // namespace vornelix_photos
