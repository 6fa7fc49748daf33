// The platform's look, drawn for a screen of 96 dpi, at the screen's dots per inch: its lengths
// grow by dpi / 96, its one-pixel lines become as thick as a border, and the stock art (icons,
// cursors) is enlarged by the nearest whole factor, so that it stays sharp. Not part of the API.
#pragma once

#include <cstdint>

namespace user {

// A length of the 96-dpi look, rounded to the nearest pixel; never 0 when the length is not.
int16_t scaled(int length);
// The thickness of the look's one-pixel lines: SM_CXBORDER.
int16_t line_width();
// How many times the stock art is enlarged: 1 below 144 dpi, 2 below 240, 3 from there.
int art_factor();

}  // namespace user
