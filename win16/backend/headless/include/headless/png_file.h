// Writing and reading 0x00RRGGBB images as PNG files, for screenshots and golden images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

bool write_png(const std::string& path, const uint32_t* pixels, int width, int height, int pitch);
// False when the file is missing or not a PNG this can read.
bool read_png(const std::string& path, Image& image);

}  // namespace headless
