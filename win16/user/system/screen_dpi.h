// The dots per inch the screen is drawn at: the display's, as its backend tells them, or the
// scale a person chose ($VORNELIX_SCALE, else Scale= in [Vornelix] of win.ini), rounded to the
// steps the platform draws at. Not part of the API.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace user {

constexpr std::array<int, 5> DPI_STEPS = {96, 120, 144, 192, 288};

// The step nearest to a number of dots per inch; the smaller of two as near.
int nearest_dpi_step(double dpi);
// A scale as it is written ("1.5"): its factor, or nothing when the text is no scale.
std::optional<double> parse_scale(const std::string& text);
// The choice, made once at the platform's start, after the kernel's: a scale that is no scale
// is told on standard error in one line and left aside for the next source.
int choose_screen_dpi(int display_dpi);

}  // namespace user
