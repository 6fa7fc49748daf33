// Writes pictures as C++ data: icons and cursors as ICONDATA records over 0xAARRGGBB pixels,
// bitmaps as the bytes of their file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing.h"

namespace art {

// "const uint32_t <name>_pixels[] = {...};" and "const ICONDATA <object> = {...};"; pixels get
// internal linkage, the record external.
std::string icon_definition(const Drawing& drawing, const std::string& object);
// "extern const BYTE <name>[] = {...};" and "extern const DWORD <size_name> = n;"
std::string bytes_definition(const std::vector<uint8_t>& bytes, const std::string& name,
                             const std::string& size_name);
// The opening every generated file carries.
std::string generated_banner(const std::string& what);
bool write_text_file(const std::string& path, const std::string& text);

}  // namespace art
