/*
 * Makes a fresh folder under /tmp for each call and fills it with what a saver needs, a one-colour
 * JPEG and a private settings folder; removing it is left to the caller.
 */
#include "lock_directory.h"

#include <jpeg_writer.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

namespace real_display {

std::string make_lock_directory(const std::string& name, uint32_t colour, int width, int height)
{
    // mkdtemp writes the final name over the X's, so the string must be modifiable.
    std::string pattern = "/tmp/xtest_" + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    const std::string directory = pattern;
    mkdir((directory + "/photos").c_str(), 0755);
    mkdir((directory + "/windows").c_str(), 0700);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Red, green, blue: 0xE01010 gives E0, 10, 10.
        pixels.insert(pixels.end(),
                      {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                       static_cast<uint8_t>(colour)});
    }
    const bool written = photo_making::WriteJpegFile(
        (directory + "/photos/BR2601.IMJ").c_str(), pixels.data(), width, height, 95, false, false);
    return written ? directory : std::string();
}

}  // namespace real_display
