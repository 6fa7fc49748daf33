// Paints one sample photo: a landscape of hills over a lake in the month's light, with what the
// season brings in the foreground and the month and year written across the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "month_look.h"

namespace photos {

// The same look, seed and caption always give the same picture.
art::Canvas paint_landscape(int width, int height, const MonthLook& look, uint32_t seed,
                            const std::string& caption);

}  // namespace photos
