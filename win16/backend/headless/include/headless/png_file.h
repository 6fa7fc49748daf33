// Writing and reading 0x00RRGGBB images as PNG files, for screenshots and golden images, and
// 0xAARRGGBB ones for the previews of the art tools: the project's one PNG writer.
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

// With alpha, the top byte of each pixel is its opacity and the file keeps it.
bool write_png(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
               bool alpha = false);
// False when the file is missing or not a PNG this can read.
bool read_png(const std::string& path, Image& image);

}  // namespace headless
