// The display's dots per inch as the X desktop tells them: Xft.dpi of the X resource database
// (what desktops set for their own scale), else the X screen's size in pixels over its size in
// millimetres, else 96.
#pragma once

#include <optional>
#include <string>

namespace sdl_backend {

// Asks the X server of $DISPLAY over a connection of its own.
int x_display_dpi();

// The choice itself: xft_dpi is the resource's text when it is set; a value that is not a
// positive number, and a screen without millimetres, tell nothing.
int display_dpi_of(const std::optional<std::string>& xft_dpi, int width_pixels, int width_mm);

}  // namespace sdl_backend
