// How a help topic is laid out in the viewer: the title, then each block wrapped to the width,
// with a blank line between paragraphs. Pure, given a measure of text. Not part of the API.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "help_file.h"

namespace user::help {

enum class LineStyle { Title, Body, Link };

struct Line {
    std::string text;
    int indent = 0;  // pixels from the left margin
    LineStyle style = LineStyle::Body;
    uint32_t target = 0;  // for links: the topic it opens
    bool bullet = false;  // the first line of a bullet item carries the bullet
};

// The width of a text in pixels, in the given style.
using Measure = std::function<int(std::string_view, LineStyle)>;

// Greedy word wrap of text into lines no wider than width; a word wider than the whole width
// is broken between characters.
std::vector<std::string> wrap_text(std::string_view text, int width, LineStyle style,
                                   const Measure& measure);

std::vector<Line> lay_out_topic(const Topic& topic, int width, int bullet_indent,
                                const Measure& measure);

}  // namespace user::help
