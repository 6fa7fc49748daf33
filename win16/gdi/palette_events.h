// Telling USER that a realisation changed the system palette.
#pragma once

#include "gdi/surface_dc.h"

namespace gdi {

void notify_system_palette_changed(HDC realizing);

}  // namespace gdi
