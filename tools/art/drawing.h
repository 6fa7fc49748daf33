// One finished picture of the art tool: its name in the generated sources, its pixels and, for
// cursors, the hot spot.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

struct Drawing {
    std::string name;
    Canvas canvas;
    int hot_x = 0, hot_y = 0;
};

}  // namespace art
