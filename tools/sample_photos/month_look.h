// How each month of the year looks in the sample photos: its sky, its hills and what falls or
// grows in the foreground.
#pragma once

#include <cstdint>
#include <string>

namespace photos {

enum class Ground { Snow, Blossom, Meadow, Leaves };

struct MonthLook {
    std::string name;               // "January"
    uint32_t sky_top, sky_horizon;  // 0xFFRRGGBB
    uint32_t sun;
    double sun_height;  // 0 at the horizon, 1 at the top
    uint32_t far_hills, near_hills;
    uint32_t water;
    Ground ground;
};

// month is 1..12.
MonthLook month_look(int month);

}  // namespace photos
