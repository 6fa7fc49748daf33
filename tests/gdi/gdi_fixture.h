// A started GDI with one framebuffer of the screen's size and a window device context on it,
// for tests that draw and read back pixels. No kernel or backend is needed for drawing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "win16/gdi.h"

namespace gdi_test {

class Screen {
public:
    explicit Screen(gdi::DriverKind driver, int width = 64, int height = 48,
                    int dpi = gdi::STANDARD_DPI)
    {
        gdi::start(driver, width, height, dpi);
        framebuffer = gdi::create_framebuffer(gdi::screen_width(), gdi::screen_height());
        dc = gdi::create_window_dc(framebuffer.get(), 0, 0,
                                   {{0, 0, gdi::screen_width(), gdi::screen_height()}});
    }
    ~Screen()
    {
        gdi::destroy_window_dc(dc);
        framebuffer.reset();
        gdi::stop();
    }

    uint32_t pixel(int x, int y) const
    {
        uint32_t value = 0xDEADBEEF;
        framebuffer->to_xrgb({x, y, x + 1, y + 1}, &value, 1);
        return value;
    }

    // The rows of a part as characters: each pixel is the letter that legend gives its colour,
    // '?' for colours not in it.
    std::vector<std::string> picture(const gdi::IntRect& area,
                                     const std::vector<std::pair<char, uint32_t>>& legend) const
    {
        std::vector<std::string> rows;
        for (int y = area.top; y < area.bottom; ++y) {
            std::string row;
            for (int x = area.left; x < area.right; ++x) {
                char c = '?';
                for (const auto& [letter, color] : legend)
                    if (pixel(x, y) == color) c = letter;
                row += c;
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<gdi::Framebuffer> framebuffer;
    HDC dc = 0;
};

}  // namespace gdi_test
