// Writes a canvas as a PNG file, for previews of the art to look at.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

bool write_png(const std::string& path, const Canvas& canvas);

}  // namespace art
