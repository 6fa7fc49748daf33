// The folder a real-display test of the saver starts from: photos/ with one photo of a single
// colour, and windows/, the Windows directory, readable by its owner only.
#pragma once

#include <cstdint>
#include <string>

namespace real_display {

// Makes /tmp/xtest_NAME_XXXXXX with photos/BR2601.IMJ (width x height pixels of the colour,
// 0xRRGGBB) and windows/; its path, empty when it cannot be made.
std::string make_lock_directory(const std::string& name, uint32_t colour, int width, int height);

}  // namespace real_display
