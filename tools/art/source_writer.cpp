/*
 * Builds C++ source text in memory from a drawing or a run of bytes, and writes a finished string
 * to disk in a separate step. Both array builders format their values through hex with a fixed
 * digit count and break the lines at fixed intervals.
 */
#include "source_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace art {

namespace {

std::string hex(uint32_t value, int digits)
{
    char text[16];
    // The digit count is a minimum, padded with zeros: hex(10, 2) gives 0x0A.
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

}  // namespace

std::string generated_banner(const std::string& what)
{
    return "// " + what +
           "\n// Made by tools/art (build/vornelix_art <source folder>): edit the drawing there "
           "and run it again,\n// never this file.\n";
}

std::string icon_definition(const Drawing& drawing, const std::string& object)
{
    const Canvas& canvas = drawing.canvas;
    std::string text = "static const uint32_t " + drawing.name + "_pixels[" +
                       std::to_string(canvas.width() * canvas.height()) + "] = {\n";
    for (int y = 0; y < canvas.height(); ++y) {
        // Lines restart at each canvas row, so a 32-pixel row takes four lines of eight.
        for (int x = 0; x < canvas.width(); x += 8) {
            text += "   ";
            for (int i = x; i < x + 8 && i < canvas.width(); ++i) {
                // Only full transparency and full opacity exist in icons of this look.
                const uint32_t pixel =
                    canvas.at(i, y) >> 24 < 128 ? 0 : canvas.at(i, y) | 0xFF000000;
                text += " " + hex(pixel, 8) + ",";
            }
            text += "\n";
        }
    }
    text += "};\n\nconst ICONDATA " + object + " = {" + std::to_string(canvas.width()) + ", " +
            std::to_string(canvas.height()) + ", " + std::to_string(drawing.hot_x) + ", " +
            std::to_string(drawing.hot_y) + ", " + drawing.name + "_pixels};\n";
    return text;
}

std::string bytes_definition(const std::vector<uint8_t>& bytes, const std::string& name,
                             const std::string& size_name)
{
    // A const at namespace scope has internal linkage in C++ unless declared extern, so the word
    // is needed for other sources to link to the array.
    std::string text = "extern const BYTE " + name + "[" + std::to_string(bytes.size()) + "] = {\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        text += "   ";
        for (size_t j = i; j < i + 16 && j < bytes.size(); ++j)
            text += " " + hex(bytes[j], 2) + ",";
        text += "\n";
    }
    text += "};\nextern const DWORD " + size_name + " = sizeof " + name + ";\n";
    return text;
}

bool write_text_file(const std::string& path, const std::string& text)
{
    // The folders are made, so that the sources can be written into an empty tree and compared.
    std::error_code ignored;
    // An error here is dropped because a missing folder makes the open below fail, which the
    // return value reports.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing first brings out errors of buffered writes.
    return static_cast<bool>(file.flush());
}

}  // namespace art
